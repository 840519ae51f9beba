// A program on the simulated platform with the main screen drawn, a date and time of day set,
// and a station port whose bytes the test scripts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ScriptedDevice.h"
#include "platform/SimPlatform.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "station/StationLink.h"
#include "station/RecordInHand.h"

namespace vtl::test {

class WeatherFixture : public ::testing::Test {
protected:
    WeatherFixture() {
        program.config.KphDisplay = "N";
        SetDate(2000, 3, 15);
        SetTime(13, 45, 12);
        sim.AttachDevice("COM2", station);
        program.StationPortName = "COM2";
        program.stationPort = sim.OpenSerial("COM2", StationBaud, StationBufferCapacity);
        // As at start-up: a cleared screen in light grey on blue, then the bars.
        program.screen.SetTextWindow();
        program.screen.SetColors(7, 1);
        program.screen.ClearWindow();
        DrawStatusLine(program);
    }

    void SetDate(int year, int month, int day) { program.clock.SetDate({year, month, day}); }
    void SetTime(int hour, int minute, int second) {
        program.clock.SetTime({hour, minute, second});
    }
    void Hold(const std::string& record) { TakeStationRecord(program, record); }
    // Bytes the station sends from now on (what a resynchronisation reads).
    void StationSends(const std::string& bytes) { station->SendAt(sim.Elapsed(), bytes); }
    std::string Row(int row) const { return sim.ScreenRow(row); }

    SimPlatform sim;
    Program program{sim};
    std::shared_ptr<ScriptedDevice> station = std::make_shared<ScriptedDevice>();
};

}  // namespace vtl::test
