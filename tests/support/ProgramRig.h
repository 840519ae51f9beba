// A whole program on the simulated platform: a station directory with a configuration, a
// simulated station on COM2 and a scripted TNC on COM1, at a chosen local time (UTC).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Run.h"
#include "program/Program.h"
#include "app/MainLoop.h"
#include "program/ProgramExit.h"
#include "platform/SimPlatform.h"
#include "program/Program.h"
#include "support/RecordText.h"
#include "support/SimStation.h"
#include "support/TempDir.h"
#include "support/UtcTime.h"

namespace vtl::test {

inline std::string ConfigText(const std::string& tncPort = "COM1",
                              const std::string& logName = "WX.LOG") {
    std::string lines[] = {"TNC=" + tncPort, "BAUDRATE=9600",   "LATITUDE=4512.34N",
                           "LONGITUDE=09345.67W", "TempCORRECTION= 0", "KPH=N",
                           "LOGFILE NAME=" + logName, "", "", "N0CALL"};
    std::string text;
    for (const std::string& line : lines) text += "\"" + line + "\"\r\n";
    return text;
}

struct ProgramRig {
    explicit ProgramRig(WallTime start, SimStation::LineFor lineFor = [](int) {
        return RecordText().Wire();
    })
        : sim(start),
          station(std::make_shared<SimStation>(std::move(lineFor))),
          tnc(std::make_shared<ScriptedDevice>()) {
        dir.Write("Q7WX.CFG", ConfigText());
        sim.AttachDevice("COM1", tnc);
        sim.AttachDevice("COM2", station);
    }

    // Runs until the program ends (its status) or the simulated time reaches `seconds`
    // (then -1, with the program still inspectable).
    int Run(std::vector<std::string> options = {}, double seconds = 60) {
        sim.StopAt(seconds);
        std::vector<std::string> args = {"--dir", dir.Path()};
        args.insert(args.end(), options.begin(), options.end());
        if (!PrepareProgram(program, ParseCommandLine(args))) return -2;
        try {
            return RunProgram(program);
        } catch (const SimulationEnd&) {
            return -1;
        }
    }

    // Runs the main loop on from where Run stopped, until the simulated time reaches `seconds`
    // (-1) or the program ends (its status).
    int Continue(double seconds) {
        sim.StopAt(seconds);
        try {
            RunMainLoop(program);
            return 0;
        } catch (const SimulationEnd&) {
            return -1;
        } catch (const ProgramExit& end) {
            return end.status;
        }
    }

    TempDir dir;
    SimPlatform sim;
    std::shared_ptr<SimStation> station;
    std::shared_ptr<ScriptedDevice> tnc;
    Program program{sim};
};

}  // namespace vtl::test
