// The first-run questions on the plain terminal. Each question repeats until its answer
// passes; the answers become Q7WX.CFG, written whole or not at all.
#include <filesystem>
#include <string>

#include "program/Settings.h"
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

std::string Ask(Platform& platform, const std::string& prompt) {
    platform.ConsoleWrite(prompt + "? ");
    return platform.ConsoleReadLine();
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
};

const PositionQuestion LatitudeQuestion = {
    "  Latitude  (DDmm.ddN) ",
    "0000.00N",
    8,
    'N',
    'S',
    {"ERROR - Must be in DDmm.ddN format where:",
     "DD = degrees   mm = minutes  .xx = hundreths minutes",
     "Latitude MUST end with the character N or S."},
};

const PositionQuestion LongitudeQuestion = {
    " Longitude (DDDmm.xxW) ",
    "00000.00W",
    9,
    'W',
    'E',
    {"ERROR - Must be in DDmmm.ddN format where:",
     "DD = degrees   mmm = minutes  .xx = hundreths minutes",
     "Longitude MUST end with the character W or E."},
};

// Only the length and the hemisphere letter are tested; the digits are the operator's.
std::string AskPosition(Platform& platform, const PositionQuestion& question) {
    for (;;) {
        std::string answer = AskStorableText(platform, question.prompt);
        if (answer.empty()) answer = question.emptyAnswer;
        if (answer.size() == question.length &&
            (answer.back() == question.ending1 || answer.back() == question.ending2)) {
            return answer;
        }
        for (const char* line : question.errorLines) WriteLine(platform, line);
    }
}

// Tenths of a degree. A text that is no number reads as 0, the way the loader reads the file.
int AskTempCorrection(Platform& platform) {
    WriteLine(platform, "(Default temp adjustment is 0)  ");
    for (;;) {
        double value = ParseNumber(Ask(platform, "Weather Temperature adjustment "));
        if (value > -32769.0 && value < 32768.0) {
            long long rounded = RoundToInteger(value);
            if (rounded >= -32768 && rounded <= 32767) return static_cast<int>(rounded);
        }
        WriteLine(platform, "ERROR - The adjustment must be between -32768 and 32767.");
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

// Classic unless the operator asks for the standard formats.
std::string AskAprsFormat(Platform& platform) {
    std::string answer = UpperText(Ask(platform, "Beacon format (C)lassic or (S)tandard "));
    return answer == "S" || answer == "STANDARD" ? "STANDARD" : "CLASSIC";
}

bool AskAllCorrect(Platform& platform) {
    WriteLine(platform, "");
    std::string answer = Ask(platform, "  All Correct ");
    return UpperText(TextHead(answer, 1)) != "N";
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
    settings.BeaconText =
        TextHead(AskStorableText(platform, "Default Wx Beacon Text (30 chars max) "), 30);
    settings.RemoteControlCode =
        AskStorableText(platform, "Remote WxNODE control code (ENTER if NONE) ");
    settings.MyCall = AskStorableText(platform, "Callsign (as entered in TNC) ");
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
