// Reads Q7WX.CFG. Settings are found by their position in the file, never by their keys, so a
// hand-edited file keeps working as long as its lines stay in order. Only the port, the speed
// and the log name are checked: those are the three that stop the program from starting.
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <string>

#include "config/LoadConfig.h"
#include "program/Settings.h"
#include "util/Error.h"
#include "util/File.h"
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

// The adjustment is a 16-bit integer; a hand-edited value beyond that cannot be stored.
int TemperatureAdjustment(const std::string& text, const std::string& path) {
    double value = ParseNumber(text);
    if (value > -32769.0 && value < 32768.0) {
        long long rounded = RoundToInteger(value);
        if (rounded >= -32768 && rounded <= 32767) return static_cast<int>(rounded);
    }
    RaiseError(err::Overflow, "temperature adjustment " + text + " in " + path);
}

std::string PaddedCall(const std::string& call) {
    if (call.empty()) return DefaultCall;
    return TextHead(call + Blanks(6), CallWidth);
}

bool IsValid(const ConfigSettings& settings) {
    const std::string& baud = settings.TncBaud;
    return (settings.TncPortName == "COM1" || settings.TncPortName == "COM2") &&
           (baud == "1200" || baud == "2400" || baud == "4800" || baud == "9600") &&
           TextTail(settings.LogFileName, 4) == ".LOG";
}

std::vector<std::string> ErrorScreen(const ConfigSettings& settings) {
    return {
        " ",
        " ",
        "There seems to be an invalid parameter in the Q7WX.CFG file.",
        "Edit or Delete Q7WX.CFG and re-run Ventrolo.",
        "Values read are:",
        " Comm Port = " + settings.TncPortName,
        " Baud rate = " + settings.TncBaud,
        "LOG filename = " + settings.LogFileName,
        "(The LOG filename must have an extension of .LOG)",
        "(Longitude, Latitude, and temperature adjustment were not checked.)",
    };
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
    settings.TempCorrection = TemperatureAdjustment(ValueAfterKey(entries[4]), path);
    settings.KphDisplay = ValueAfterKey(entries[5]);
    settings.LogFileName = ValueAfterKey(entries[6]);
    settings.BeaconText = entries[7];
    // Empty: the remote switch is off (a published fallback code would let any station in).
    settings.RemoteControlCode = entries[8];
    settings.MyCall = PaddedCall(entries[9]);
    settings.AprsFormat = UpperText(ValueAfterKey(entries[10]));

    ConfigLoadResult result;
    if (!IsValid(settings)) {
        result.valid = false;
        result.errorScreen = ErrorScreen(settings);
    }
    return result;
}

}  // namespace vtl
