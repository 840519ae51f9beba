// A program on the simulated platform for the weather-file tests: a fresh station directory, the
// log named WX.LOG, a station record in hand and a station on COM2 sending the same weather, at a
// chosen local time (UTC).
#pragma once

#include <memory>
#include <string>

#include "platform/SimPlatform.h"
#include "program/Program.h"
#include "support/RecordText.h"
#include "support/SimStation.h"
#include "support/TempDir.h"
#include "support/UtcTime.h"
#include "station/RecordInHand.h"

namespace vtl::test {

struct RecordsRig {
    // The station stays silent until a test starts it, so that long waits do not overflow the
    // port.
    explicit RecordsRig(WallTime start, const RecordText& record = RecordText())
        : sim(start),
          stationLine(record.Wire()),
          station(std::make_shared<SimStation>([this](int) { return stationLine; }, 1.9,
                                               Forever)) {
        program.paths.stationDir = dir.Path();
        program.config.LogFileName = "WX.LOG";
        program.config.KphDisplay = "N";
        program.CurrentDate = DateText(program.clock.Now());
        TakeStationRecord(program, record);
        program.RecordLength = static_cast<int>(record.Text().size());
        program.screen.SetTextWindow(15, 22);
        sim.AttachDevice("COM2", station);
        program.stationPort = sim.OpenSerial("COM2", 2400, 16382);
    }

    // Lets simulated time pass (the station's output waits in the port meanwhile).
    void Advance(double seconds) { sim.Advance(seconds); }
    // Moves to the given time of the day in progress, or of the next one when it has passed.
    void AdvanceTo(int hour, int minute, int second) {
        double now = program.clock.Now().SecondsSinceMidnight();
        double target = hour * 3600.0 + minute * 60 + second;
        Advance(target > now ? target - now : target + 86400 - now);
    }
    std::string Now() const {
        LocalTime t = program.clock.Now();
        return DateText(t) + " " + TimeText(t);
    }
    void SetRecord(const RecordText& record) {
        TakeStationRecord(program, record);
        stationLine = record.Wire();
    }

    TempDir dir;
    SimPlatform sim;
    std::string stationLine;
    std::shared_ptr<SimStation> station;
    Program program{sim};
};

}  // namespace vtl::test
