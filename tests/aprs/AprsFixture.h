// A program on the simulated platform with a TNC on COM1 whose every received byte is logged
// with its time, a station directory of its own, and an update that is not yet due.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "program/Program.h"
#include "program/TransmitQueue.h"
#include "platform/ScriptedDevice.h"
#include "platform/SimPlatform.h"
#include "program/Program.h"
#include "support/TempDir.h"
#include "util/DateTimeText.h"

namespace vtl::test {

class AprsFixture : public ::testing::Test {
protected:
    AprsFixture() {
        program.paths.stationDir = dir.Path();
        sim.AttachDevice("COM1", tnc);
        program.tncPort = sim.OpenSerial("COM1", 9600, 8192);
        SetClock(2000, 3, 21, 15, 30, 12);
        UpdateDueIn(300);
    }
    void SetClock(int year, int month, int day, int hour, int minute, int second) {
        program.clock.SetDate({year, month, day});
        program.clock.SetTime({hour, minute, second});
        program.CurrentDate = DateText(program.clock.Now());
    }
    // The schedule as the main loop leaves it after an update.
    void UpdateDueIn(int seconds) {
        program.UpdateBase = static_cast<long>(program.clock.Now().SecondsSinceMidnight());
        program.UpdateDelay = seconds;
        program.updateDueMonotonic = sim.Elapsed() + seconds;
    }
    // What reached the TNC, as one text, once the transmit queue has written all it can.
    const std::string& Sent() {
        program.transmit.Finish(600);
        return tnc->Received();
    }
    // The lines that reached the TNC, each without its CR.
    std::vector<std::string> SentLines() {
        std::vector<std::string> lines;
        std::string line;
        for (char c : Sent()) {
            if (c == '\r') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
    std::string Row(int row) const { return sim.ScreenRow(row); }

    TempDir dir;
    SimPlatform sim;
    Program program{sim};
    std::shared_ptr<ScriptedDevice> tnc = std::make_shared<ScriptedDevice>();
};

}  // namespace vtl::test
