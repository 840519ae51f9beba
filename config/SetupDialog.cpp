// The first-run questions on the plain terminal. Each question repeats until its answer
// passes; the answers become Q7WX.CFG, written whole or not at all.
#include <filesystem>
#include <string>

#include "config/LoadConfig.h"
#include "config/SettingTexts.h"
#include "program/Settings.h"
#include "util/CallSign.h"
#include "util/Error.h"
#include "util/File.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {
namespace {

// A closed terminal answers every question with an empty line. The questions that refuse an
// empty answer would then ask for ever; this many empty answers in a row end the dialog.
constexpr int MaxEmptyAnswers = 100;

void WriteLine(Platform& platform, const std::string& text) {
    platform.ConsoleWrite(text + "\n");
}

// At the end of the terminal's input no question can be answered any more: the dialog ends
// at once instead of asking again.
std::string Ask(Platform& platform, const std::string& prompt) {
    platform.ConsoleWrite(prompt + "? ");
    std::string answer = platform.ConsoleReadLine();
    if (answer.empty() && platform.ConsoleInputEnded()) {
        platform.ConsoleWrite("\n");
        RaiseError(err::ReadPastEnd, "the terminal's input ended during the set-up questions");
    }
    return answer;
}

void CountEmptyAnswer(const std::string& answer, int& emptyInRow) {
    emptyInRow = answer.empty() ? emptyInRow + 1 : 0;
    if (emptyInRow >= MaxEmptyAnswers) RaiseError(err::ReadPastEnd, "no answer on the terminal");
}

// Every value is stored between double quotes, and a quote inside one cannot be escaped.
std::string AskStorableText(Platform& platform, const std::string& prompt) {
    for (;;) {
        std::string answer = Ask(platform, prompt);
        if (answer.find('"') == std::string::npos) return answer;
        WriteLine(platform, "ERROR - The character \" cannot be stored. Please answer without it.");
    }
}

// `intro` says what the dialog is about to write; it heads every fresh screen of the first question.
std::string AskPort(Platform& platform, const std::string& intro) {
    int emptyInRow = 0;
    for (;;) {
        platform.ConsoleClear();
        WriteLine(platform, intro);
        std::string answer = Ask(platform, "Which COM port for TNC ");
        if (answer == "1" || answer == "2") return "COM" + answer;
        CountEmptyAnswer(answer, emptyInRow);
    }
}

std::string AskBaud(Platform& platform) {
    int emptyInRow = 0;
    for (;;) {
        std::string answer = Ask(platform, "        What BAUD rate ");
        if (answer == "1200" || answer == "2400" || answer == "4800" || answer == "9600") {
            return answer;
        }
        CountEmptyAnswer(answer, emptyInRow);
    }
}

struct PositionQuestion {
    const char* prompt;
    const char* emptyAnswer;
    std::size_t length;
    char ending1;
    char ending2;
    const char* errorLines[3];
    bool (*passes)(const std::string&);
    const char* rangeLine;
};

const PositionQuestion LatitudeQuestion = {
    "  Latitude  (DDmm.ddN) ",
    "0000.00N",
    8,
    'N',
    'S',
    {"ERROR - Must be in DDmm.ddN format where:",
     "DD = degrees   mm = minutes  .dd = hundredths of a minute",
     "Latitude MUST end with the character N or S."},
    IsLatitudeText,
    "Latitude degrees at most 90, minutes below 60.",
};

const PositionQuestion LongitudeQuestion = {
    " Longitude (DDDmm.xxW) ",
    "00000.00W",
    9,
    'W',
    'E',
    {"ERROR - Must be in DDDmm.xxW format where:",
     "DDD = degrees   mm = minutes  .xx = hundredths of a minute",
     "Longitude MUST end with the character W or E."},
    IsLongitudeText,
    "Longitude degrees at most 180, minutes below 60.",
};

// The shape (length, hemisphere letter) first, then the digits and the range.
std::string AskPosition(Platform& platform, const PositionQuestion& question) {
    for (;;) {
        std::string answer = AskStorableText(platform, question.prompt);
        if (answer.empty()) answer = question.emptyAnswer;
        bool shaped = answer.size() == question.length &&
                      (answer.back() == question.ending1 || answer.back() == question.ending2);
        if (question.passes(answer)) return answer;
        for (const char* line : question.errorLines) WriteLine(platform, line);
        if (shaped) WriteLine(platform, question.rangeLine);
    }
}

// Asked in degrees Fahrenheit, stored in tenths: "-1.5" is -15. An empty answer is 0.
int AskTempCorrection(Platform& platform) {
    WriteLine(platform, "(Default temp adjustment is 0)  ");
    for (;;) {
        std::string answer = Ask(platform, "Weather Temperature adjustment in degrees F (e.g. -1.5) ");
        std::size_t point = answer.find('.');
        if (!answer.empty() && (!IsNumberText(answer) ||
                                (point != std::string::npos && answer.size() - point > 2))) {
            WriteLine(platform,
                      "ERROR - The adjustment is a number of degrees F with at most one decimal.");
            continue;
        }
        double tenths = ParseNumber(answer) * 10.0;
        if (tenths > -32768.5 && tenths < 32767.5) {
            return static_cast<int>(RoundToInteger(tenths));
        }
        WriteLine(platform, "ERROR - The adjustment must be between -3276.8 and 3276.7 degrees F.");
    }
}

std::string AskWindUnit(Platform& platform) {
    int emptyInRow = 0;
    for (;;) {
        std::string answer = Ask(platform, "Display WINDSPEED in KPH or (MPH) ");
        std::string flag = UpperText(answer);
        if (flag == "M" || flag == "MPH") flag = "N";
        if (flag == "K" || flag == "KPH") flag = "Y";
        if (flag == "Y" || flag == "N") return flag;
        CountEmptyAnswer(answer, emptyInRow);
    }
}

std::string AskLogFileName(Platform& platform) {
    std::string name = AskStorableText(platform, "Log file name (no extension) ");
    if (name.empty()) name = "WX";
    int dot = TextFind(name, ".");
    if (dot > 0) name = TextHead(name, dot - 1);
    return TextHead(name, 8) + ".LOG";
}

// Standard unless the operator asks for the classic formats; any other answer asks again.
std::string AskAprsFormat(Platform& platform) {
    WriteLine(platform, "(S: today's APRS, read by every decoder. C: the old packet, read for its wind)");
    for (;;) {
        std::string answer = UpperText(Ask(platform, "Beacon format (C)lassic or (S)tandard "));
        if (answer.empty() || answer == "S" || answer == "STANDARD") return "STANDARD";
        if (answer == "C" || answer == "CLASSIC") return "CLASSIC";
    }
}

// Only Y is yes and N starts over; any other answer asks again.
bool AskAllCorrect(Platform& platform) {
    WriteLine(platform, "");
    int emptyInRow = 0;
    for (;;) {
        std::string answer = Ask(platform, "  All Correct ");
        std::string first = UpperText(TextHead(answer, 1));
        if (first == "Y") return true;
        if (first == "N") return false;
        CountEmptyAnswer(answer, emptyInRow);
    }
}

std::string AskBeaconText(Platform& platform) {
    std::string text = AskStorableText(platform, "Default Wx Beacon Text (30 chars max) ");
    if (text.size() > 30) {
        text = TextHead(text, 30);
        WriteLine(platform, "Beacon text cut to 30 characters: " + text);
    }
    return text;
}

// Letters and digits with one optional -SSID, as the TNC takes its MYCALL.
std::string AskCall(Platform& platform) {
    int emptyInRow = 0;
    for (;;) {
        std::string call = AskStorableText(platform, "Callsign (as entered in TNC) ");
        if (IsCallSignText(call)) return call;
        CountEmptyAnswer(call, emptyInRow);
        WriteLine(platform, "ERROR - A call sign is letters and digits and an optional -SSID (0-15).");
    }
}

ConfigSettings AskSettings(Platform& platform, const std::string& intro) {
    ConfigSettings settings;
    settings.TncPortName = AskPort(platform, intro);
    settings.TncBaud = AskBaud(platform);
    settings.Latitude = AskPosition(platform, LatitudeQuestion);
    settings.Longitude = AskPosition(platform, LongitudeQuestion);
    settings.TempCorrection = AskTempCorrection(platform);
    settings.KphDisplay = AskWindUnit(platform);
    settings.LogFileName = AskLogFileName(platform);
    settings.BeaconText = AskBeaconText(platform);
    settings.RemoteControlCode =
        AskStorableText(platform, "Remote WxNODE control code (ENTER if NONE) ");
    settings.MyCall = AskCall(platform);
    settings.AprsFormat = AskAprsFormat(platform);
    return settings;
}

std::string ConfigFileText(const ConfigSettings& settings) {
    return RecordLine({"TNC=" + settings.TncPortName}) +
           RecordLine({"BAUDRATE=" + settings.TncBaud}) +
           RecordLine({"LATITUDE=" + settings.Latitude}) +
           RecordLine({"LONGITUDE=" + settings.Longitude}) +
           RecordLine({"TempCORRECTION=" + NumberText(settings.TempCorrection)}) +
           RecordLine({"KPH=" + settings.KphDisplay}) +
           RecordLine({"LOGFILE NAME=" + settings.LogFileName}) +
           RecordLine({settings.BeaconText}) +
           RecordLine({settings.RemoteControlCode}) +
           RecordLine({UpperText(settings.MyCall)}) +
           RecordLine({"APRSFORMAT=" + settings.AprsFormat});
}

}  // namespace

void RunSetupDialog(Platform& platform, const std::string& path) {
    std::error_code ec;
    std::filesystem::path where = std::filesystem::absolute(path, ec).lexically_normal();
    const std::string intro = "No configuration yet: these questions write " +
                              (ec ? path : where.string()) + ".";
    ConfigSettings settings;
    do {
        settings = AskSettings(platform, intro);
    } while (!AskAllCorrect(platform));
    ReplaceFile(path, ConfigFileText(settings));
    platform.ConsoleClear();
}

}  // namespace vtl
