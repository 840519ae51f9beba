/*
 * Turns the argument list into a CommandLine and later applies its DOS-style part to a Program.
 * ParseCommandLine consumes the "--" options and sets the remaining arguments aside;
 * UnknownDosOption checks those before they are joined into one upper-case text. ApplyDosOptions
 * then searches that text for substrings, so it relies on the earlier check to have refused longer
 * words that merely contain an option. A usage error is reported through the error field, not
 * thrown.
 */
#include "app/CommandLine.h"

#include "program/Program.h"
#include "program/ProgramExit.h"
#include "station/SensorStationLink.h"
#include "util/Text.h"

namespace vtl {

namespace {

// One option without its "/", in upper case; /AB takes one character of interval after it.
bool IsDosOption(const std::string& option) {
    // These match whole, so QUICK or RCVX is refused here although ApplyDosOptions, which looks
    // for substrings, would find /Q or /RCV in it. An option added there has to be added here as
    // well.
    for (const char* known : {"RCV", "NOWX", "NC", "B:", "NOCLOCK", "Q"})
        if (option == known) return true;
    // AB, AB3 and ABX pass, AB10 does not. The character is not checked for being a digit;
    // ApplyDosOptions falls back to 6 when it is unusable.
    return option.starts_with("AB") && option.size() <= 3;
}

// The first argument, or the first "/" option of one (options may run together: /NC/Q), that
// is no option of ours; empty when all are.
std::string UnknownDosOption(const std::vector<std::string>& arguments) {
    for (const std::string& arg : arguments) {
        // Matching is done on the upper-case copy, while the returned text is cut from the
        // argument itself, so the error message shows the option as the user typed it.
        const std::string upper = UpperText(arg);
        // A word without a leading slash cannot be an option of this kind, so a stray file name or
        // a single-dash word such as -x is reported whole.
        if (!upper.starts_with("/")) return arg;
        std::size_t start = 1;
        for (;;) {
            // For /NC/Q the first pass has start 1 and next 3 and yields NC; the second has start
            // 4, finds no further slash and yields Q.
            const std::size_t next = upper.find('/', start);
            // Without a further slash, next is npos and the length is a huge unsigned number,
            // which substr cuts to the end of the string.
            const std::string option = upper.substr(start, next - start);
            // A slash with nothing after it, alone or at the end as in /NC/, gives an empty
            // option, which is not known and is reported as "/".
            if (!IsDosOption(option)) return "/" + arg.substr(start, next - start);
            if (next == std::string::npos) break;
            start = next + 1;
        }
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Takes the argument after the option as its value. Advancing i here keeps the loop from
        // reading that value again as an option of its own. With no argument left, the target
        // keeps its former value and only the error is set.
        auto value = [&](std::string& target) {
            if (i + 1 >= arguments.size()) {
                line.error = "option " + arg + " needs a value";
                return;
            }
            target = arguments[++i];
        };
        if (arg == "--dir") {
            value(line.stationDir);
            // Tells a directory the user named from the default "."; RunDemo picks its own demo
            // directory when this is false.
            line.stationDirGiven = true;
        } else if (arg == "--com1") {
            value(line.com1Device);
        } else if (arg == "--com2") {
            value(line.com2Device);
        } else if (arg == "--drive-a") {
            value(line.driveA);
        } else if (arg == "--drive-b") {
            value(line.driveB);
        } else if (arg == "--report") {
            value(line.reportDir);
        } else if (arg == "--report-units") {
            value(line.reportUnits);
            // The comparison is exact, so US or Metric is refused.
            if (line.error.empty() && line.reportUnits != "us" && line.reportUnits != "metric")
                line.error = "--report-units is us or metric, not " + line.reportUnits;
        } else if (arg == "--station") {
            value(line.station);
            std::string why;
            // The value is parsed only if there was one; otherwise the complaint about the missing
            // value could be replaced by one about an empty station.
            if (line.error.empty() && !ParseStationChoice(line.station, why)) line.error = why;
        } else if (arg == "--trace") {
            value(line.tracePath);
        } else if (arg == "--demo") {
            line.demo = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help and version only set a flag and parsing goes on, so a later bad argument still
            // ends in an error beside the flag.
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg.starts_with("--")) {
            line.error = "unknown option " + arg + " (see --help)";
        } else {
            // Kept in the original case for the error message; converted to upper case only after
            // the check below.
            rest.push_back(arg);
        }
        // The first error ends the parse. The other fields then hold whatever was read up to that
        // point.
        if (!line.error.empty()) return line;
    }
    const std::string unknown = UnknownDosOption(rest);
    if (!unknown.empty()) {
        line.error = "unknown option " + unknown + " (see --help)";
        return line;
    }
    // Joins the checked arguments with single blanks: /nc and /ab4 become "/NC /AB4".
    for (const std::string& arg : rest) {
        if (!line.dosOptions.empty()) line.dosOptions += ' ';
        line.dosOptions += UpperText(arg);
    }
    return line;
}

// Returns the text without printing it. It repeats facts that live elsewhere and must change with
// them: the defaults in CommandLine, the option names in ParseCommandLine and IsDosOption, and the
// beacon range 3-9 with its fallback 6 in ApplyDosOptions.
std::string UsageText() {
    return "Usage: ventrolo [--dir DIR] [--com1 DEVICE] [--com2 DEVICE] [--drive-a DIR]\n"
           "                [--drive-b DIR] [--report OUTDIR [--report-units us|metric]]\n"
           "                [--station rtl433|rtl433:COMMAND|udp://HOST:PORT]\n"
           "                [--trace FILE] [--demo] [--help] [--version] [options]\n"
           "\n"
           "Weather station and APRS weather node for packet radio.\n"
           "\n"
           "  --dir DIR        station directory: Q7WX.CFG, logs and tables (default: .);\n"
           "                   made when missing, and locked while the program runs\n"
           "  --com1 DEVICE    tty device that stands for COM1 (default /dev/ttyS0), or for\n"
           "                   the TNC port a network TNC: agw://HOST:PORT (AGW, default port\n"
           "                   8000), kiss://HOST:PORT (KISS over TCP, 8001), kiss:/dev/ttyX\n"
           "  --com2 DEVICE    the same for COM2 (default /dev/ttyS1)\n"
           "  --drive-a DIR    directory that stands for floppy drive A: (copy command)\n"
           "  --drive-b DIR    directory that stands for floppy drive B:\n"
           "  --report OUTDIR  write the report pages (ventrolo-report) into OUTDIR after\n"
           "                   every update\n"
           "  --report-units U us (default) or metric units on those pages\n"
           "  --station rtl433 the weather from 433/868/915 MHz sensors through rtl_433 in place\n"
           "                   of the serial station: rtl_433 -F json -M utc from PATH;\n"
           "                   'rtl433:COMMAND' runs COMMAND (sh -c) and reads its JSON lines;\n"
           "                   udp://HOST:PORT listens for rtl_433 -F syslog:HOST:PORT.\n"
           "                   Sensors are chosen in SENSORS.VTL (see ventrolo-files(5))\n"
           "  --trace FILE     append every byte to and from the TNC and the station to\n"
           "                   FILE, a line a record, time-stamped, with the direction\n"
           "  --demo           run with a simulated station and TNC (with --station rtl433:\n"
           "                   rtl_433 on recorded sensor codes)\n"
           "  --help           this text\n"
           "  --version        the version\n"
           "\n"
           "Options (any case, anywhere among the other arguments):\n"
           "  /RCV      receive-only (monitor) mode: no station, updates, logs or beacons\n"
           "  /ABx      automatic beacon every x (3-9) five-minute updates; else 6\n"
           "  /NOWX     never answer ?WX? queries\n"
           "  /NC       obey WxNode commands from stations that are not connected\n"
           "  /B:       copy files to drive B: instead of A:\n"
           "  /NOCLOCK  no on-screen clock\n"
           "  /Q        quick start: append to the log without a new date record\n"
           "\n"
           "A sound-card TNC (Direwolf) instead of a hardware TNC: in direwolf.conf\n"
           "  ADEVICE plughw:1,0\n"
           "  CHANNEL 0\n"
           "  MYCALL N0CALL\n"
           "  MODEM 1200\n"
           "  PTT /dev/ttyUSB0 RTS\n"
           "  AGWPORT 8000\n"
           "  KISSPORT 8001\n"
           "then: direwolf -c direwolf.conf, and with TNC=COM1 in Q7WX.CFG:\n"
           "  ventrolo --com1 agw://127.0.0.1:8000 --com2 /dev/ttyUSB1 /AB6\n"
           "\n"
           "Exit status:\n"
           "  0   normal exit\n"
           "  1   invalid Q7WX.CFG\n"
           "  2   no data from the weather station\n"
           "  3   weather station in the wrong output mode\n"
           "  4   a key was pressed while looking for the station\n"
           "  5   any other fatal error (a port that cannot be opened or is in use by another\n"
           "      program, a station directory that cannot be made or is in use, a start-up error)\n"
           "  64  usage error\n";
}

// Expects upper-case text, as ParseCommandLine leaves it in dosOptions. An option that is absent
// leaves its Program field as it was. A positive result from TextFind counts as found, and that
// has to hold for a match at the very start of the text too.
void ApplyDosOptions(Program& program, const std::string& text) {
    if (TextFind(text, "/RCV") > 0) {
        program.ReceiveOnlyMode = 1;
        // Receive-only mode also silences the query answers, as /NOWX does on its own.
        program.WxQueryAnswerOff = 1;
    }
    int ab = TextFind(text, "/AB");
    if (ab > 0) {
        program.BeaconOn = -1;
        // The character right after "/AB" is the interval. "/AB4" gives '4' - '0' = 4; "/AB2",
        // "/AB/Q" and a bare "/AB" at the end of the text all give 6.
        std::string x = TextSlice(text, ab + 3, 1);
        program.BeaconInterval = (!x.empty() && x[0] >= '3' && x[0] <= '9') ? x[0] - '0' : 6;
    }
    if (TextFind(text, "/NOWX") > 0) program.WxQueryAnswerOff = 1;
    if (TextFind(text, "/NC") > 0) program.UnconnectedCommands = 1;
    // DriveDirectory in the copy command compares with exactly this string to choose the --drive-b
    // directory.
    if (TextFind(text, "/B:") > 0) program.CopyDrive = "B:";
    if (TextFind(text, "/NOCLOCK") > 0) program.ClockEnabled = 0;
    if (TextFind(text, "/Q") > 0) program.QuickStart = 1;
}

}  // namespace vtl
