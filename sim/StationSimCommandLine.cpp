/*
 * Turns the program's arguments into a StationSimCommand and supplies the help text. Arguments are
 * read once from left to right, and an option that needs a value takes it from the same reader
 * before the loop goes on. Bad input is reported by throwing SimError, so a caller gets either a
 * complete command or none. Printing the help or version and opening the tty are left to the
 * caller, which finds the requests in the result.
 */
#include "sim/StationSimCommandLine.h"

#include "sim/SimArguments.h"
#include "sim/SimError.h"

namespace vtl {

// The text is kept by hand beside the parser, so a new option or limit has to be entered in both.
// The defaults it quotes are set in different places: the chunk of 12 in the parser below, the
// seed in StationSimOptions, and the 1.9 seconds follow from the line length when the interval is
// left at 0.
std::string StationSimUsage() {
    return "Usage: ventrolo-station-sim [options]\n"
           "A weather station in complete record mode. Without --tty it creates a pseudo-terminal\n"
           "and prints the path for the program on one line.\n"
           "  --tty PATH          send on this tty instead\n"
           "  --seed N            weather seed (default 1)\n"
           "  --interval SECONDS  from one record's start to the next (default 1.9, back to back)\n"
           "  --fast              each record at once instead of at 2400 baud\n"
           "  --chunk N           paced output comes N characters a write (default 12)\n"
           "  --records N         stop after N records\n"
           "  --fixed LIST        pin raw values: \"temp=725,wind=100,gustdir=9,pressure=----\"\n"
           "                      or a record position and its characters, e.g. \"70=05A0\"\n"
           "  --fixed-file FILE   the same, one key=value a line\n"
           "  --drop-rate P       lose each character with chance P\n"
           "  --garbage           a garbage line before a record now and then\n"
           "  --shift             a stray character that shifts a record's fields now and then\n"
           "  --truncate          a record cut short now and then\n"
           "  --fault-every N     \"now and then\" is one record in N (default 5)\n"
           "  --fault-after N     the faults begin after N clean records\n"
           "  --mode other        send lines of another output mode (\"!!...\")\n"
           "  --silent            send nothing\n"
           "  --no-pressure       no barometer: its fields \"----\"\n"
           "  --no-humidity       no humidity sensor: humidity and dew point \"----\"\n"
           "  --version           the version\n"
           "Names for --fixed (raw units, decimal): wind winddir gust gustdir temp rain\n"
           "pressure change3h indoor humidity humidity2 dewpoint clock;\n"
           "today.lowchill .lowtemp .hightemp .highwind, each also with .time;\n"
           "yesterday.lowtemp .hightemp .highwind .lowpressure .highpressure, with .time;\n"
           "alltime.lowtemp .hightemp .highwind .lowpressure .highpressure, with .date and .time;\n"
           "today.highwind.dir yesterday.highwind.dir alltime.highwind.dir yesterday.rain\n"
           "alltime.rain alltime.rain.date.\n";
}

// For an option with a plain value, a repeat overwrites the earlier one. Asking for help or the
// version only sets a flag and parsing goes on, so an unknown option after --help still throws.
StationSimCommand ParseStationSimCommandLine(const std::vector<std::string>& args) {
    StationSimCommand command;
    // A reference, like the one for the faults below, so that what the branches set ends up in the
    // returned command.
    StationSimOptions& o = command.options;
    // Set before the loop so that --chunk can replace it. The struct's own default of 0 means
    // whole lines, which is what other users of StationSimOptions get.
    o.chunkChars = 12;  // a write every 50 ms, close enough to a character at a time
    StationFaultOptions& f = o.faults;
    SimArguments in(args);
    while (in.More()) {
        std::string option = in.Take();
        // Names must match exactly, so "--seed=3" counts as unknown. The lower limits keep out
        // zeros that have a special meaning in StationSimOptions: no interval is back to back, no
        // record limit is endless, and a chunk of 0 is a whole line. A chunk above the line
        // length, such as 4096, still gives whole lines because the simulator caps it.
        if (option == "--help" || option == "-h") command.help = true;
        else if (option == "--version") command.version = true;
        else if (option == "--tty") command.tty = in.Text(option);
        else if (option == "--seed")
            o.seed = static_cast<std::uint64_t>(in.Whole(option, 0, 2147483647));
        else if (option == "--interval") o.interval = in.Real(option, 0.01, 86400.0);
        else if (option == "--fast") o.fast = true;
        else if (option == "--chunk") o.chunkChars = static_cast<int>(in.Whole(option, 1, 4096));
        else if (option == "--records") o.recordLimit = in.Whole(option, 1, 2147483647);
        else if (option == "--fixed") o.fixed.ParseList(in.Text(option));
        else if (option == "--fixed-file") o.fixed.ParseFile(in.Text(option));
        else if (option == "--drop-rate") f.dropRate = in.Real(option, 0.0, 1.0);
        else if (option == "--garbage") f.garbage = true;
        else if (option == "--shift") f.shift = true;
        else if (option == "--truncate") f.truncate = true;
        else if (option == "--fault-every") f.every = in.Whole(option, 1, 1000000);
        else if (option == "--fault-after") f.after = in.Whole(option, 0, 2147483647);
        else if (option == "--silent") f.silent = true;
        else if (option == "--no-pressure") f.noPressure = true;
        else if (option == "--no-humidity") f.noHumidity = true;
        else if (option == "--mode") {
            std::string mode = in.Text(option);
            // The other mode is carried as one of the fault options, since the simulator asks its
            // faults, record by record, which kind of line to send. Giving "complete" is accepted
            // and changes nothing.
            if (mode == "other") f.otherMode = true;
            else if (mode != "complete")
                throw SimError("--mode " + mode + ": give other or complete");
        } else {
            // A stray word that is not the value of an option ends up here too.
            throw SimError("unknown option " + option + " (see --help)");
        }
    }
    return command;
}

}  // namespace vtl
