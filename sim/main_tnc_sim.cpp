// ventrolo-tnc-sim: a simulated TNC on a tty or a pseudo-terminal of its own.
#include <algorithm>
#include <iostream>
#include <limits>

#include "sim/NetFlood.h"
#include "sim/SimError.h"
#include "sim/SimTty.h"
#include "sim/TncFlood.h"
#include "sim/TncSimCommandLine.h"

// Returns 0 after the version, the usage text or a flood, and 2 on a SimError. The serving loop
// has no other way out than an exception.
int main(int argc, char** argv) {
    using namespace vtl;
    try {
        TncSimCommand command = ParseTncSimCommandLine({argv + 1, argv + argc});
        if (command.version) {
            std::cout << "ventrolo-tnc-sim " << VENTROLO_VERSION << "\n";
            return 0;
        }
        if (command.help) {
            std::cout << TncSimUsage();
            return 0;
        }
        if (!command.serve.empty()) RunNetFlood(command.serve, command.servePort);
        std::vector<ScriptEntry> script;
        if (!command.scriptPath.empty()) script = LoadTrafficScript(command.scriptPath);
        SimTty tty =
            command.tty.empty() ? SimTty::CreatePty() : SimTty::Open(command.tty, command.baud);
        // std::endl flushes, so a program reading the path through a pipe gets it before the loop
        // begins.
        if (!tty.ProgramPath().empty()) std::cout << tty.ProgramPath() << std::endl;

        // Only options and the script are moved out, so command.flood can still be read below.
        TncSimulator tnc(std::move(command.options), std::move(script), SimNow());
        if (command.flood) {
            RunTncFlood(tty, tnc);
            return 0;
        }
        for (;;) {
            // Writing comes before waiting, so the first prompt goes out at once and each reply
            // leaves on the next pass.
            tty.Write(tnc.TakeOutput(SimNow()));
            double next = tnc.NextOutputTime();
            // Infinity becomes -1. A time already past becomes 0, so that it is not a negative
            // number too.
            double timeout = next == std::numeric_limits<double>::infinity()
                                 ? -1.0
                                 : std::max(0.0, next - SimNow().monotonic);
            if (tty.Wait(timeout, SimTty::WatchInput)) {
                tnc.Receive(tty.Read(), SimNow());
            }
        }
    } catch (const SimError& e) {
        std::cerr << "ventrolo-tnc-sim: " << e.what() << "\n";
        return 2;
    }
}
