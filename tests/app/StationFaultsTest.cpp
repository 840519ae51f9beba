// What real stations do to the link: fall silent in the middle of a record, or send a record
// whose fields are not hexadecimal. Neither holds the loop nor reaches the weather.
#include <gtest/gtest.h>

#include "app/KeyboardCommands.h"
#include "program/ProgramExit.h"
#include "support/ProgramRig.h"
#include "station/StationRecordLayout.h"

namespace vtl::test {
namespace {

constexpr int AltQ = 16;

std::string GoodRecord() { return RecordText().Field(stationpos::OutdoorTemp, 720).Field(stationpos::GustSpeed, 30).Wire(); }

TEST(StationFaults, SilenceMidRecordHandsTheProgramBackToTheLoop) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0), [](int n) {
        if (n < 4) return GoodRecord();
        return n == 4 ? "&CR&" + std::string(600, 'Z') : std::string();  // then nothing
    });
    rig.sim.ScriptKey(30.0, ExtendedKey(AltQ));
    rig.sim.ScriptKey(31.0, "y");
    EXPECT_EQ(rig.Run({}, 60.0), exitcode::Normal);
    EXPECT_FLOAT_EQ(rig.program.CurrentWeather.OutdoorTemp, 72.0f);
    EXPECT_EQ(rig.program.StationRecord, rig.program.acceptedRecord);
    // One record of the time-out; the loop went on.
    EXPECT_EQ(rig.dir.Read("WX.ERR").substr(0, 3), "24,") << rig.dir.Read("WX.ERR");
}

// The broken record is read around, a character at a time, as it comes: keys pressed while
// the station is silent mid-record are served at once, none of them lost.
TEST(StationFaults, KeysAreServedWhileTheStationIsSilentMidRecord) {
    SimPlatform* sim = nullptr;
    double silentFrom = 0.0;
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0), [&](int n) {
        if (n < 4) return GoodRecord();
        if (n > 4) return std::string();
        // 604 characters at 240 a second, then nothing: Alt+Q and its answer half a second
        // into the silence.
        silentFrom = sim->Elapsed() + 604 / 240.0;
        sim->ScriptKey(silentFrom + 0.5, ExtendedKey(AltQ));
        sim->ScriptKey(silentFrom + 0.6, "y");
        return "&CR&" + std::string(600, 'Z');
    });
    sim = &rig.sim;
    EXPECT_EQ(rig.Run({}, 60.0), exitcode::Normal);
    EXPECT_LT(rig.sim.Elapsed(), silentFrom + 1.0);
    EXPECT_FLOAT_EQ(rig.program.CurrentWeather.OutdoorTemp, 72.0f);
}

TEST(StationFaults, RecordThatIsNotHexadecimalLeavesNoTrace) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0), [](int n) {
        if (n != 4) return GoodRecord();
        return "&CR&" + std::string(448, 'Z') + "\r\n";
    });
    int decodedZeros = 0;
    for (double t = 5.0; t <= 20.0; t += 0.5) {
        ASSERT_EQ(t == 5.0 ? rig.Run({}, t) : rig.Continue(t), -1);
        decodedZeros += rig.program.CurrentWeather.OutdoorTemp != 72.0f;
    }
    EXPECT_GE(rig.station->Sent(), 8);
    EXPECT_EQ(decodedZeros, 0);
    EXPECT_EQ(rig.program.StationRecord.find('Z'), std::string::npos);
    EXPECT_FALSE(rig.dir.Exists("WX.ERR"));
}

// Lower-case digits are still hexadecimal; a missing value is "----".
TEST(StationFaults, MissingFieldsAndLowerCaseDigitsAreAccepted) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0), [](int) {
        return RecordText().Field(stationpos::OutdoorTemp, 720).Chars(stationpos::Pressure, "----").Chars(stationpos::Humidity, "03e8").Wire();
    });
    ASSERT_EQ(rig.Run({}, 10.0), -1);
    EXPECT_FLOAT_EQ(rig.program.CurrentWeather.OutdoorTemp, 72.0f);
    EXPECT_FLOAT_EQ(rig.program.CurrentWeather.Humidity, 100.0f);
}

}  // namespace
}  // namespace vtl::test
