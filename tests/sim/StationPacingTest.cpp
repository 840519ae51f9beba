// When the station's characters arrive: 2400 baud by default, whole lines when fast, a set
// interval between records, and the same on the test platform's clock through the device.
#include <gtest/gtest.h>

#include <cmath>

#include "station/StationRecordLayout.h"
#include "sim/StationSimDevice.h"
#include "tests/sim/SimTestSupport.h"

namespace vtl {
namespace {

using namespace test;

// Checks when characters leave the station, by asking a simulator for its output at chosen
// instants and comparing the amount with what 2400 baud allows. At ten bits a character that is
// 240 characters a second, so a line of 454 takes about 1.892 s. NextOutputTime announces the next
// moment worth asking, and TakeOutput hands over what has become due since the last call, so the
// instants within a test must run forward. The last test does the same through the device, whose
// time starts at zero.
constexpr double LineSeconds = 454.0 / 240.0;

class StationPacingTest : public ::testing::Test {
protected:
    void SetUp() override { UseUtc(); }
    double start_ = Wall(2024, 6, 1, 12, 0);

    // The monotonic part starts at 1000 and the wall part at noon, so an answer taken from the
    // wrong clock cannot pass.
    SimInstant At(double t) const { return {1000.0 + t, start_ + t}; }
};

TEST_F(StationPacingTest, CharactersArriveAt2400Baud) {
    StationSimOptions options = Seeded(1);
    options.chunkChars = 24;
    StationSimulator station(std::move(options), At(0));
    EXPECT_NEAR(station.NextOutputTime(), 1000.0 + 24 / 240.0, 1e-9);  // the first chunk

    // Asking too early yields nothing and leaves the announced time where it was.
    EXPECT_EQ(station.TakeOutput(At(0)), "");
    EXPECT_NEAR(station.NextOutputTime(), 1000.0 + 24 / 240.0, 1e-9);
    std::string first = station.TakeOutput(At(0.1));
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(first.substr(0, 4), "&CR&");

    // Back to back: after ten seconds five lines have come, and of the sixth, which began
    // at 9.458 s, 130 characters, of which five whole chunks are handed over.
    std::string tenSeconds = first + station.TakeOutput(At(10.0));
    // Chunks are counted from the start of each line: 454 is 18 chunks of 24 and a rest of 22.
    // Counted across lines, 10 s would have given 100 full chunks, 2400 characters.
    EXPECT_EQ(tenSeconds.size(), 5 * 454u + 120u);
    EXPECT_EQ(tenSeconds.substr(454, 4), "&CR&");
    EXPECT_EQ(tenSeconds.substr(5 * 454, 4), "&CR&");
}

TEST_F(StationPacingTest, WholeLinesComeWhenTheirLastCharacterWouldHaveArrived) {
    StationSimulator station(Seeded(1), At(0));
    EXPECT_EQ(station.TakeOutput(At(0)), "");
    EXPECT_NEAR(station.NextOutputTime(), 1000.0 + LineSeconds, 1e-9);
    // 0.01 s is the time of 2.4 characters, so the line is still incomplete and none of it is
    // handed over.
    EXPECT_EQ(station.TakeOutput(At(LineSeconds - 0.01)), "");
    EXPECT_EQ(station.TakeOutput(At(LineSeconds)).size(), 454u);
}

TEST_F(StationPacingTest, IntervalSpacesRecordsAndFastSendsThemAtOnce) {
    StationSimOptions options = Seeded(1);
    options.interval = 5.0;
    options.fast = true;
    StationSimulator station(std::move(options), At(0));
    EXPECT_EQ(station.TakeOutput(At(0)).size(), 454u);
    EXPECT_DOUBLE_EQ(station.NextOutputTime(), 1005.0);
    EXPECT_EQ(station.TakeOutput(At(4.9)), "");
    EXPECT_EQ(station.TakeOutput(At(5.0)).size(), 454u);
    // The records due at 10 and 15 s come together: a late call catches up and skips none.
    EXPECT_EQ(station.TakeOutput(At(15.0)).size(), 2 * 454u);
}

TEST_F(StationPacingTest, ARecordLimitAndASilentStationEndTheOutput) {
    StationSimOptions limited = Seeded(1);
    limited.recordLimit = 2;
    StationSimulator station(std::move(limited), At(0));
    // 60 s would hold 31 lines; the limit stops the station after two.
    EXPECT_EQ(station.TakeOutput(At(60.0)).size(), 2 * 454u);
    EXPECT_TRUE(station.Finished());
    // Infinity stands for "nothing more will come", both after the last record and for a silent
    // station.
    EXPECT_TRUE(std::isinf(station.NextOutputTime()));

    StationSimOptions silent = Seeded(1);
    silent.faults.silent = true;
    StationSimulator quiet(std::move(silent), At(0));
    EXPECT_TRUE(std::isinf(quiet.NextOutputTime()));
    EXPECT_EQ(quiet.TakeOutput(At(30.0)), "");
}

TEST_F(StationPacingTest, DeviceRunsOnSimulatedTimeFromItsStartWallTime) {
    StationSimOptions options = Seeded(9);
    options.fixed.ParseList("rain=----");
    std::time_t start = static_cast<std::time_t>(Wall(2024, 6, 1, 23, 59, 50));
    StationSimDevice device(std::move(options), start);
    EXPECT_NEAR(device.NextOutputTime(), LineSeconds, 1e-9);

    std::string beforeMidnight = Framed(device.TakeOutput(LineSeconds));
    // 23:59 is minute 23 * 60 + 59 = 1439 of the day.
    EXPECT_EQ(FieldValue(beforeMidnight, stationpos::Clock), 1439);
    EXPECT_EQ(FieldText(beforeMidnight, stationpos::RainToday), "----");

    // Input must not disturb the station's output or its timing.
    device.Receive("ignored", 2.0);
    std::string text =
        device.TakeOutput(10 * LineSeconds);  // lines 1 to 9, the last after midnight
    ASSERT_EQ(text.size(), 454u * 9);
    std::string last = Framed(text.substr(text.size() - 454));
    EXPECT_EQ(FieldValue(last, stationpos::Clock), 0);
    // The ninth line begins about 17 s after the start, at 00:00:07. The day's extremes have begun
    // anew, so the high can only be from minute 0.
    EXPECT_EQ(FieldValue(last, stationpos::TodayHighTempTime), 0);
}

}  // namespace
}  // namespace vtl
