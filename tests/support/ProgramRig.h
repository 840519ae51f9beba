// A whole program on the simulated platform: a station directory with a configuration, a
// simulated station on COM2 and a scripted TNC on COM1, at a chosen local time (UTC).
#pragma once

#include <ctime>
#include <memory>

#include "core/Program.h"
#include "core/Run.h"
#include "platform/SimPlatform.h"
#include "support/SimStation.h"
#include "support/StationRecords.h"
#include "support/TempDir.h"

namespace vtl::testing {

inline WallTime UtcTime(int year, int month, int day, int hour, int minute, int second) {
    setenv("TZ", "UTC0", 1);
    tzset();
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return {static_cast<std::int64_t>(timegm(&tm)), 0};
}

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
        return StationWireLine();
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

    TempDir dir;
    SimPlatform sim;
    std::shared_ptr<SimStation> station;
    std::shared_ptr<ScriptedDevice> tnc;
    Program program{sim};
};

}  // namespace vtl::testing
