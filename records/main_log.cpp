// ventrolo-log: the binary weather log as CSV on standard output, one row per record.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "records/LogFields.h"
#include "records/LogReader.h"
#include "util/Error.h"
#include "util/File.h"

namespace {

// These values are the exit statuses promised in UsageText; a change to one needs the same change
// in the other.
constexpr int StatusDamaged = 1;
constexpr int StatusUnreadable = 2;
constexpr int StatusUsage = 64;

const char* const UsageText =
    "Usage: ventrolo-log [--iso] FILE\n"
    "       ventrolo-log --help | --version\n"
    "\n"
    "Prints a Ventrolo weather log (WX.LOG, or a month's MMYY.LOG) as CSV on standard output,\n"
    "one row per record. FILE - reads standard input.\n"
    "\n"
    "  --iso      dates as YYYY-MM-DD (ISO 8601) instead of MM-DD-YYYY\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Columns (an empty cell: the station sent no such value):\n"
    "  record            header: written at start-up and at each change of date, holding\n"
    "                    every value; update: one five-minute update, holding only what\n"
    "                    changed (its other cells carry the values before it)\n"
    "  date, time        local date and time of a header; an update stores no time, so its\n"
    "                    row gets the time of its cycle: the next five-minute mark after the\n"
    "                    header, then 5 minutes more for each update\n"
    "  gust_sector       direction of the gust in sixteenths of the compass: 0 N, 4 E, 8 S,\n"
    "                    12 W; 16 is NNW (15 is never used)\n"
    "  gust_kmh          speed of the gust, whole km/h\n"
    "  outdoor_f         outdoor temperature, whole degrees F, without the configured\n"
    "                    temperature adjustment\n"
    "  indoor_f          indoor temperature, whole degrees F, likewise\n"
    "  rain_today        rain since midnight, hundredths of an inch\n"
    "  pressure_inhg100  barometric pressure, hundredths of an inch of mercury\n"
    "  humidity          outdoor relative humidity, percent\n"
    "  humidity_2        the station's second humidity reading, percent\n"
    "\n"
    "Exit status:\n"
    "  0   the whole log was read\n"
    "  1   not a weather log (it does not start with a header record; nothing is printed),\n"
    "      or it ends in a damaged or truncated record (the rows before it are printed)\n"
    "  2   the file cannot be read\n"
    "  64  usage error\n";

// The outcome of parsing. A non-empty error overrides the rest, and files collects every operand
// so that their number can be checked once parsing is over.
struct Arguments {
    bool help = false;
    bool version = false;
    bool iso = false;
    std::vector<std::string> files;
    std::string error;
};

Arguments ParseArguments(int argc, char** argv) {
    Arguments a;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone "-" is an operand meaning standard input, so it is tested before the options.
        // After "--" even a name such as "--iso" is taken as a file.
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            a.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--version") {
            a.version = true;
        } else if (arg == "--iso") {
            a.iso = true;
        } else {
            // Parsing goes on after an unknown option, so with several of them the last one is
            // reported.
            a.error = "unknown option " + arg;
        }
    }
    // The count is checked only when nothing else is wrong and neither --help nor --version was
    // given, since those two need no file. An earlier error is therefore not overwritten.
    if (a.error.empty() && !a.help && !a.version && a.files.size() != 1)
        a.error = a.files.empty() ? "no log file given" : "one log file at a time";
    return a;
}

// Standard input as a whole; false with errno set when it cannot be read.
bool ReadStandardInput(std::string& bytes) {
    char chunk[65536];
    for (;;) {
        ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        // A count of zero is the end of the input. A read may return less than a full chunk, which
        // is why only the returned count is appended.
        if (count == 0) return true;
        // A signal that interrupts the read before any data arrives is no failure; the read is
        // simply tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = ParseArguments(argc, argv);
    // Errors are handled before --help and --version, so "--help --bogus" ends with status 64 and
    // prints no help text.
    if (!args.error.empty()) {
        std::fprintf(stderr, "ventrolo-log: %s (see --help)\n", args.error.c_str());
        return StatusUsage;
    }
    if (args.help) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (args.version) {
        std::printf("ventrolo-log %s\n", VENTROLO_VERSION);
        return 0;
    }

    // front() relies on ParseArguments: without an error, help or version there is exactly one
    // operand.
    const std::string& path = args.files.front();
    const std::string shown = path == "-" ? "standard input" : path;
    std::string bytes;
    if (path == "-") {
        if (!ReadStandardInput(bytes)) {
            // errno still holds the reason from the failed read, as nothing between the two calls
            // touches it.
            std::fprintf(stderr, "ventrolo-log: %s: %s\n", shown.c_str(), std::strerror(errno));
            return StatusUnreadable;
        }
    } else {
        // Opening and reading both sit inside the try, so a failure in either ends with the same
        // message form and status 2.
        try {
            vtl::File file(path, vtl::File::Mode::Read);
            bytes = file.ReadAll();
        } catch (const vtl::VentroloError& e) {
            std::fprintf(stderr, "ventrolo-log: %s: %s\n", shown.c_str(),
                         vtl::ErrorCodeText(e.Code()).c_str());
            return StatusUnreadable;
        }
    }

    // Every log the program writes begins with a header; anything else would print bogus rows.
    if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) != vtl::LogHeaderKind) {
        // Nothing has gone to standard output at this point, so a file of another kind yields no
        // CSV heading either. Empty input passes this test and is left to the reader.
        std::fprintf(stderr,
                     "ventrolo-log: %s: not a weather log (it does not start with a header "
                     "record)\n",
                     shown.c_str());
        return StatusDamaged;
    }
    vtl::LogReadResult result = vtl::ReadWeatherLog(bytes);
    // No rows and an incomplete result means that even the first record was unusable. With at
    // least one good row the damage is reported further down, after the rows.
    if (result.rows.empty() && !result.Complete()) {
        std::fprintf(stderr, "ventrolo-log: %s: not a weather log (%s)\n", shown.c_str(),
                     result.error.c_str());
        return StatusDamaged;
    }
    const vtl::LogDateStyle dates = args.iso ? vtl::LogDateStyle::Iso : vtl::LogDateStyle::Program;
    // The heading comes first and the output is built up whole, so a complete log without rows
    // still prints the column names.
    std::string out = vtl::LogCsvHeader();
    for (const vtl::LogRow& row : result.rows) out += vtl::LogCsvLine(row, dates);
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Flushing here puts the rows ahead of the damage message when both streams go to the same
    // terminal or file.
    std::fflush(stdout);
    if (!result.Complete()) {
        std::fprintf(stderr, "ventrolo-log: %s: %s; %zu good records before it\n", shown.c_str(),
                     result.error.c_str(), result.rows.size());
        return StatusDamaged;
    }
    return 0;
}
