// A port whose device went away and came back: said on the status row, and the return in WX.ERR.
#include <gtest/gtest.h>

#include <utility>

#include "app/PortWatch.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

// Runs WatchPorts against a fake serial port whose presence, news flag and loss count are plain
// public fields, so a test can make the device vanish and return by hand. The port goes into the
// Program as its station or TNC port; the test then flips a field, calls WatchPorts and reads
// screen row 24, WX.ERR or the bell count. Calls and flips must alternate, because a loss or
// return shows only once WatchPorts has looked at the port.
class GoingPort : public SerialPort {
public:
    int Waiting() override { return 0; }
    int ReadChar() override { return -1; }
    void Write(std::string_view) override {}
    const std::string& Name() const override { return name_; }
    const std::string& Device() const override { return device_; }
    bool LinkDown() const override { return !present; }
    bool ReturnIsNews() const override { return news; }
    // Reading the count also clears it, so a second call gets 0 and the same losses are not
    // reported twice.
    int TakeLossSummary() override { return std::exchange(summary, 0); }
    bool present = true;
    bool news = true;
    int summary = 0;

private:
    std::string name_ = "COM2";
    std::string device_ = "/dev/ttyUSB0";
};

TEST(PortWatch, LossAndReturnAreShownAndTheReturnIsRecorded) {
    TempDir dir;
    SimPlatform sim{UtcTime(2026, 12, 22, 10, 15, 2)};
    Program program{sim};
    program.paths.stationDir = dir.Path();
    auto owned = std::make_unique<GoingPort>();
    // Taken before the move: the pointer changes owner but the object stays put, so the test can
    // still flip its fields.
    GoingPort& port = *owned;
    program.stationPort = std::move(owned);

    WatchPorts(program);
    EXPECT_EQ(sim.ScreenRow(24).substr(35, 8), std::string(8, ' '));
    port.present = false;
    WatchPorts(program);
    WatchPorts(program);  // noticed once
    EXPECT_EQ(sim.ScreenRow(24).substr(35, 8), "WX DOWN ");
    EXPECT_FALSE(dir.Exists("WX.ERR")) << "the loss is the port's own error 57 record";

    sim.Advance(90);
    port.present = true;
    WatchPorts(program);
    WatchPorts(program);
    EXPECT_EQ(sim.ScreenRow(24).substr(35, 8), std::string(8, ' '));
    // The time is that of the return: 10:15:02 plus the 90 seconds advanced gives 10:16:32. One
    // line only, although WatchPorts ran twice.
    EXPECT_EQ(dir.Read("WX.ERR"), "COM2 BACK 12-22-2026 10:16:32 /dev/ttyUSB0\r\n");
}

// A link that keeps failing: its returns are no news, and its count comes as one line.
TEST(PortWatch, ALinkThatKeepsFailingIsSummedUp) {
    TempDir dir;
    SimPlatform sim{UtcTime(2026, 12, 22, 11, 15, 2)};
    Program program{sim};
    program.paths.stationDir = dir.Path();
    auto owned = std::make_unique<GoingPort>();
    GoingPort& port = *owned;
    program.tncPort = std::move(owned);
    port.news = false;
    for (int i = 0; i < 3; ++i) {
        port.present = false;
        WatchPorts(program);
        port.present = true;
        WatchPorts(program);
    }
    EXPECT_FALSE(dir.Exists("WX.ERR"));
    port.summary = 712;
    WatchPorts(program);
    // The first call took the 712 and left 0, so this one must add no second line.
    WatchPorts(program);
    EXPECT_EQ(dir.Read("WX.ERR"),
              "57,\"12-22-2026\",\"11:15:02\",\"COM2 link lost again since the last line\",712\r\n");
    EXPECT_EQ(sim.BellCount(), 0);
}

}  // namespace
}  // namespace vtl::test
