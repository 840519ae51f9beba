/*
 * Turns the simulator's arguments into a TncSimCommand and holds the matching help text. The
 * parser only fills in the structure and raises SimError on bad input; printing help or the
 * version and opening anything are left to the caller. An option that is not given keeps the
 * structure's default.
 */
#include "sim/TncSimCommandLine.h"

#include "sim/SimArguments.h"
#include "sim/SimError.h"

namespace vtl {

// The defaults named here are plain text, and so are the option names, so a change in the parser
// or in the structure's defaults has to be repeated by hand.
std::string TncSimUsage() {
    return "Usage: ventrolo-tnc-sim [options]\n"
           "A TNC in text command mode. Without --tty it creates a pseudo-terminal and prints\n"
           "the path for the program on one line.\n"
           "  --tty PATH      talk on this tty instead\n"
           "  --baud N        speed of a real serial port (default 9600)\n"
           "  --script FILE   monitored traffic and connects to play (sim/default-traffic.txt is\n"
           "                  the shipped one; without it the TNC hears nothing)\n"
           "  --once          play the script once instead of over and over\n"
           "  --log FILE      log every line received and every packet sent, with times\n"
           "  --flood         no script: floods of monitored packets, asked for on standard\n"
           "                  input as \"RATE SECONDS [BURST]\" lines (BURST lines at once, at\n"
           "                  the same average); each answered with \"sent LINES BYTES lost\n"
           "                  BYTES\" (bytes the line would not take)\n"
           "  --serve KIND    no tty: a hostile network TNC on 127.0.0.1 that floods each\n"
           "                  connection at full speed (agw, kiss, kiss-long, fend) or closes\n"
           "                  it at once (flap); prints its port on one line\n"
           "  --port N        the port for --serve (default: any free one)\n"
           "  --mycall CALL   the program's call sign, for messages in the script (default "
           "N0CALL)\n"
           "  --version       the version\n";
}

// Options may come in any order, and a repeated one overwrites the earlier value. Combinations are
// not checked: --serve with --tty sets both fields.
TncSimCommand ParseTncSimCommandLine(const std::vector<std::string>& args) {
    TncSimCommand command;
    SimArguments in(args);
    while (in.More()) {
        std::string option = in.Take();
        // Only sets a flag and reads on, so an unknown option after --help still raises.
        if (option == "--help" || option == "-h") command.help = true;
        else if (option == "--version") command.version = true;
        else if (option == "--tty") command.tty = in.Text(option);
        else if (option == "--baud") command.baud = in.Whole(option, 300, 115200);
        else if (option == "--script") command.scriptPath = in.Text(option);
        else if (option == "--flood") command.flood = true;
        else if (option == "--serve") command.serve = in.Text(option);
        else if (option == "--port") command.servePort = static_cast<int>(in.Whole(option, 1, 65535));
        else if (option == "--once") command.options.loop = false;
        else if (option == "--log") command.options.logPath = in.Text(option);
        else if (option == "--mycall") command.options.myCall = in.Text(option);
        else throw SimError("unknown option " + option + " (see --help)");
    }
    // Checked after the loop, so the default passes the same test as a given call. "N0CALL-10" has
    // 9 characters and is accepted; "N0CALL-100" has 10 and raises.
    if (command.options.myCall.empty() || command.options.myCall.size() > 9) {
        throw SimError("--mycall: give a call sign of 1 to 9 characters");
    }
    return command;
}

}  // namespace vtl
