// ventrolo-station-sim: a simulated weather station on a tty or a pseudo-terminal of its own.
#include <algorithm>
#include <iostream>
#include <limits>

#include "sim/SimError.h"
#include "sim/SimTty.h"
#include "sim/StationSimCommandLine.h"

int main(int argc, char** argv) {
    using namespace vtl;
    try {
        StationSimCommand command = ParseStationSimCommandLine({argv + 1, argv + argc});
        if (command.version) {
            std::cout << "ventrolo-station-sim " << VENTROLO_VERSION << "\n";
            return 0;
        }
        if (command.help) {
            std::cout << StationSimUsage();
            return 0;
        }
        SimTty tty = command.tty.empty() ? SimTty::CreatePty() : SimTty::Open(command.tty, 2400);
        if (!tty.ProgramPath().empty()) std::cout << tty.ProgramPath() << std::endl;

        StationSimulator station(std::move(command.options), SimNow());
        for (;;) {
            tty.Write(station.TakeOutput(SimNow()));
            if (station.Finished()) break;
            double next = station.NextOutputTime();
            tty.Wait(next == std::numeric_limits<double>::infinity()
                         ? -1.0
                         : std::max(0.0, next - SimNow().monotonic),
                     false);
        }
        // Give a reader of our own pty a moment for the last record before the line goes.
        if (!tty.ProgramPath().empty()) tty.Wait(1.0, SimTty::IgnoreInput);
        return 0;
    } catch (const SimError& e) {
        std::cerr << "ventrolo-station-sim: " << e.what() << "\n";
        return 2;
    }
}
