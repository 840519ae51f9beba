// Reads Q7WX.CFG. Settings are found by their position in the file, and each line's key must
// be the one of its position: a line deleted or added by hand would otherwise shift the call
// sign, the control code and the position into each other's places and on the air. The values
// get the set-up dialog's checks.
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "config/LoadConfig.h"
#include "config/SettingTexts.h"
#include "program/Settings.h"
#include "util/CallSign.h"
#include "util/Error.h"
#include "util/File.h"
#include "util/FileText.h"
#include "util/FileUtil.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {
namespace {

constexpr int EntryCount = 12;
constexpr int CallWidth = 9;  // an APRS message addressee
constexpr const char* DefaultCall = "MYCALL";

// The existence test also says "no" for a file it may not read. Such a file is the
// operator's and must not be replaced by a new set-up; opening it reports why it failed.
bool IsMissing(const std::string& path) {
    if (FileExists(path) != 0) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Fields past the table are ignored. Blanks after the last field leave nothing to read,
// which is the end of the file as well.
std::array<std::string, EntryCount> ReadEntries(const std::string& path) {
    std::array<std::string, EntryCount> entries;
    File file(path, File::Mode::Read);
    for (std::string& entry : entries) {
        if (file.AtEnd()) break;
        try {
            entry = ReadTextField(file);
        } catch (const VentroloError& error) {
            if (error.Code() != err::ReadPastEnd) throw;
            break;
        }
    }
    return entries;
}

std::string ValueAfterKey(const std::string& entry) {
    int equals = TextFind(entry, "=");
    return equals == 0 ? entry : TextSlice(entry, equals + 1);
}

std::string PortAfterKey(const std::string& entry) {
    int equals = TextFind(entry, "=");
    return equals == 0 ? TextHead(entry, 4) : TextSlice(entry, equals + 1, 4);
}

// The keys of lines 1 to 7 and 11, in the file's order; lines 8 to 10 hold bare values.
struct LineRule {
    const char* key;   // nullptr: a bare value
    const char* what;  // the setting, for the messages
};
constexpr LineRule LineRules[] = {
    {"TNC=", "the TNC port"},
    {"BAUDRATE=", "the TNC speed"},
    {"LATITUDE=", "the latitude"},
    {"LONGITUDE=", "the longitude"},
    {"TempCORRECTION=", "the temperature adjustment"},
    {"KPH=", "the units"},
    {"LOGFILE NAME=", "the log file name"},
    {nullptr, "the beacon text"},
    {nullptr, "the remote control code"},
    {nullptr, "the call sign"},
    {"APRSFORMAT=", "the beacon format"},
};
constexpr int FormatLine = 11;
constexpr std::size_t ShownLength = 40;

bool BeginsWithKey(const std::string& entry, const char* key) {
    const std::string text(key);
    return UpperText(TextHead(entry, static_cast<int>(text.size()))) == UpperText(text);
}

// A key of another line, at the start of `entry`, or nullptr.
const char* KeyAtStart(const std::string& entry) {
    for (const LineRule& rule : LineRules)
        if (rule.key != nullptr && BeginsWithKey(entry, rule.key)) return rule.key;
    return nullptr;
}

// The file's text on the plain terminal: no control character from it reaches the screen.
std::string Shown(const std::string& text) {
    const std::string shown = FileText(TextHead(text, static_cast<int>(ShownLength)));
    return "\"" + shown + (text.size() > ShownLength ? "...\"" : "\"");
}

std::string LineName(int line) { return "Line " + std::to_string(line); }

void CheckKeys(const std::array<std::string, EntryCount>& entries, std::vector<std::string>& problems) {
    for (int line = 1; line <= FormatLine; ++line) {
        const LineRule& rule = LineRules[line - 1];
        const std::string& entry = entries[static_cast<std::size_t>(line - 1)];
        // A short file ends with defaults for the bare values and the format (classic).
        if (rule.key == nullptr || line == FormatLine) {
            const char* found = KeyAtStart(entry);
            if (rule.key == nullptr && found != nullptr) {
                problems.push_back(LineName(line) + " must hold " + rule.what + " (no key), not " +
                                   Shown(entry));
            } else if (rule.key != nullptr && !entry.empty() && !BeginsWithKey(entry, rule.key)) {
                problems.push_back(LineName(line) + " must begin with " + rule.key + ", not " +
                                   Shown(entry));
            }
        } else if (!BeginsWithKey(entry, rule.key)) {
            problems.push_back(LineName(line) + " must begin with " + rule.key + ", not " +
                               (entry.empty() ? std::string("an empty line") : Shown(entry)));
        }
    }
    if (!problems.empty())
        problems.push_back("(A line deleted or added, or an unquoted comma, moves every line after it.)");
}

// Tenths of a degree in a 16-bit integer, written with a leading blank when not negative.
bool TemperatureAdjustment(std::string text, int& tenths) {
    text.erase(0, text.find_first_not_of(' '));
    if (text.empty()) {
        tenths = 0;
        return true;
    }
    if (!IsNumberText(text)) return false;
    double value = ParseNumber(text);
    if (!(value > -32769.0 && value < 32768.0)) return false;
    long long rounded = RoundToInteger(value);
    if (rounded < -32768 || rounded > 32767) return false;
    tenths = static_cast<int>(rounded);
    return true;
}

std::string PaddedCall(const std::string& call) {
    if (call.empty()) return DefaultCall;
    return TextHead(call + Blanks(6), CallWidth);
}

void CheckValues(const std::array<std::string, EntryCount>& entries, const ConfigSettings& settings,
                 bool adjustmentRead, std::vector<std::string>& problems) {
    auto refuse = [&](int line, const std::string& why) {
        problems.push_back(LineName(line) + ": " + Shown(entries[static_cast<std::size_t>(line - 1)]) +
                           " " + why);
    };
    const std::string& baud = settings.TncBaud;
    if (settings.TncPortName != "COM1" && settings.TncPortName != "COM2")
        refuse(1, "is not COM1 or COM2.");
    if (baud != "1200" && baud != "2400" && baud != "4800" && baud != "9600")
        refuse(2, "is not 1200, 2400, 4800 or 9600.");
    if (!IsLatitudeText(settings.Latitude)) refuse(3, "is not DDmm.ddN (N or S).");
    if (!IsLongitudeText(settings.Longitude)) refuse(4, "is not DDDmm.xxW (W or E).");
    if (!adjustmentRead) refuse(5, "is not tenths of a degree F (-32768 to 32767).");
    if (TextTail(settings.LogFileName, 4) != ".LOG") refuse(7, "does not end in .LOG.");
    const std::string& call = entries[9];
    if (!call.empty() && !IsCallSignText(call))
        refuse(10, "is no call sign (letters and digits, an optional -SSID 0-15).");
    const std::string& format = settings.AprsFormat;
    if (!format.empty() && format != "CLASSIC" && format != "STANDARD")
        refuse(FormatLine, "is not CLASSIC or STANDARD.");
}

std::vector<std::string> ErrorScreen(const ConfigSettings& settings,
                                     const std::vector<std::string>& problems) {
    std::vector<std::string> screen = {
        " ",
        " ",
        "There seems to be an invalid parameter in the Q7WX.CFG file.",
    };
    screen.insert(screen.end(), problems.begin(), problems.end());
    screen.insert(screen.end(), {
        "Edit or Delete Q7WX.CFG and re-run Ventrolo.",
        "Values read are:",
        " Comm Port = " + settings.TncPortName,
        " Baud rate = " + settings.TncBaud,
        "LOG filename = " + settings.LogFileName,
        "(The LOG filename must have an extension of .LOG)",
    });
    return screen;
}

}  // namespace

ConfigLoadResult LoadConfig(Platform& platform, const std::string& path, ConfigSettings& settings) {
    if (IsMissing(path)) RunSetupDialog(platform, path);
    return ReadConfigFile(path, settings);
}

ConfigLoadResult ReadConfigFile(const std::string& path, ConfigSettings& settings) {
    const std::array<std::string, EntryCount> entries = ReadEntries(path);
    settings.TncPortName = PortAfterKey(entries[0]);
    settings.TncBaud = ValueAfterKey(entries[1]);
    settings.Latitude = ValueAfterKey(entries[2]);
    settings.Longitude = ValueAfterKey(entries[3]);
    settings.TempCorrection = 0;
    const bool adjustmentRead =
        TemperatureAdjustment(ValueAfterKey(entries[4]), settings.TempCorrection);
    settings.KphDisplay = ValueAfterKey(entries[5]);
    settings.LogFileName = ValueAfterKey(entries[6]);
    settings.BeaconText = entries[7];
    // Empty: the remote switch is off (a published fallback code would let any station in).
    settings.RemoteControlCode = entries[8];
    settings.MyCall = PaddedCall(entries[9]);
    settings.AprsFormat = UpperText(ValueAfterKey(entries[10]));

    std::vector<std::string> problems;
    CheckKeys(entries, problems);
    // Values behind the wrong keys are not worth a second list.
    if (problems.empty()) CheckValues(entries, settings, adjustmentRead, problems);
    ConfigLoadResult result;
    if (!problems.empty()) {
        result.valid = false;
        result.errorScreen = ErrorScreen(settings, problems);
    }
    return result;
}

bool ConfigFileMissing(const std::string& path) { return IsMissing(path); }

}  // namespace vtl
