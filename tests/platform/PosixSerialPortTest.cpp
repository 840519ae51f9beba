#include "platform/PosixSerialPort.h"

#include <termios.h>

#include <gtest/gtest.h>

#include <memory>

#include "PtyPair.h"
#include "platform/PosixPlatform.h"
#include "support/Errors.h"
#include "util/Error.h"

namespace vtl {
namespace {

using test::PtyPair;
using test::RaisedCode;
using test::RaisedDetail;

std::string TakeAll(SerialPort& port) {
    std::string out;
    while (port.Waiting() > 0) out += static_cast<char>(port.ReadChar());
    return out;
}

// Bytes written to the master show up at the slave after a short moment; the port reads the
// device only when told to (by the platform's poll, here by the test).
void AwaitWaiting(PosixSerialPort& port, int count) {
    for (int i = 0; i < 200 && port.Waiting() < count; ++i) {
        pollfd none{};
        poll(&none, 0, 5);
        port.Drain();
    }
}

TEST(PosixSerialPort, OpensRawEightNoParityWithoutHandshake) {
    PtyPair pty;
    PosixSerialPort port("COM2", pty.SlavePath(), 2400, 16382);
    termios settings{};
    ASSERT_EQ(tcgetattr(pty.Slave(), &settings), 0);
    EXPECT_EQ(cfgetispeed(&settings), B2400);
    EXPECT_EQ(cfgetospeed(&settings), B2400);
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(settings.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    EXPECT_EQ(port.Name(), "COM2");
    EXPECT_EQ(port.Device(), pty.SlavePath());
}

TEST(PosixSerialPort, SpeedsAreThoseAskedFor) {
    const struct {
        long baud;
        speed_t constant;
    } cases[] = {{1200, B1200}, {4800, B4800}, {9600, B9600}, {19200, B19200}};
    for (const auto& c : cases) {
        PtyPair pty;
        PosixSerialPort port("COM1", pty.SlavePath(), c.baud, 100);
        termios settings{};
        ASSERT_EQ(tcgetattr(pty.Slave(), &settings), 0);
        EXPECT_EQ(cfgetospeed(&settings), c.constant) << c.baud;
    }
    PtyPair pty;
    EXPECT_EQ(RaisedCode([&] { PosixSerialPort("COM1", pty.SlavePath(), 1234, 100); }),
              err::InvalidArgument);
}

TEST(PosixSerialPort, BytesSentBeforeOpeningAreDiscarded) {
    PtyPair pty;
    {
        // The line must be open (and raw) for the bytes to wait in it.
        PosixSerialPort first("COM1", pty.SlavePath(), 9600, 100);
        pty.Send("old");
        AwaitWaiting(first, 3);
    }
    pty.Send("stale");
    PosixSerialPort port("COM1", pty.SlavePath(), 9600, 100);
    pty.Send("new");
    AwaitWaiting(port, 3);
    EXPECT_EQ(TakeAll(port), "new");
}

TEST(PosixSerialPort, ReadsTheDeviceOnlyWhenDrainedAndKeepsTheNewestLinesOnOverflow) {
    PtyPair pty;
    PosixSerialPort port("COM1", pty.SlavePath(), 9600, 8);
    pty.Send("012\r456\r89\r");
    pollfd none{};
    poll(&none, 0, 100);
    EXPECT_EQ(port.Waiting(), 0);  // not read yet
    EXPECT_TRUE(port.Drain());
    std::string kept;
    for (int i = 0; i < 7; ++i) kept += static_cast<char>(port.ReadChar());
    EXPECT_EQ(kept, "012\r89\r");  // "456\r" gave way to the newer line
    EXPECT_EQ(RaisedCode([&] { port.ReadChar(); }), err::BufferOverflow);
    EXPECT_EQ(port.ReadChar(), -1);
}

TEST(PosixSerialPort, WritesReachTheDevice) {
    PtyPair pty;
    PosixSerialPort port("COM1", pty.SlavePath(), 9600, 100);
    const std::string big(3000, 'x');
    port.Write("K\r" + big);
    const std::string got = pty.ReadUntilQuiet();
    EXPECT_EQ(got, "K\r" + big);  // raw: no CR to CR LF on the way out
}

TEST(PosixSerialPort, OpenFailuresNameDeviceAndPort) {
    EXPECT_EQ(RaisedCode([] { PosixSerialPort("COM2", "/dev/ttyUSB-none", 9600, 100); }),
              err::DeviceUnavailable);
    EXPECT_EQ(RaisedDetail([] { PosixSerialPort("COM2", "/dev/ttyUSB-none", 9600, 100); }),
              "cannot open /dev/ttyUSB-none (COM2): No such file or directory");
    // Not a terminal: it cannot be set up as a serial line.
    EXPECT_EQ(RaisedCode([] { PosixSerialPort("COM1", "/dev/null", 9600, 100); }), err::DeviceIo);
    PosixPlatform platform("/dev/ttyUSB-none", "/dev/null");
    EXPECT_EQ(RaisedCode([&] { platform.OpenSerial("COM3", 9600, 100); }), err::DeviceUnavailable);
    EXPECT_EQ(RaisedDetail([&] { platform.OpenSerial("COM1", 9600, 100); }),
              "cannot open /dev/ttyUSB-none (COM1): No such file or directory");
}

TEST(PosixSerialPort, ADeviceInUseIsRefusedUntilItsPortCloses) {
    PtyPair pty;
    {
        PosixSerialPort first("COM1", pty.SlavePath(), 9600, 100);
        EXPECT_EQ(RaisedCode([&] { PosixSerialPort("COM2", pty.SlavePath(), 2400, 100); }),
                  err::PermissionDenied);
        EXPECT_EQ(RaisedDetail([&] { PosixSerialPort("COM2", pty.SlavePath(), 2400, 100); }),
                  "cannot open " + pty.SlavePath() +
                      " (COM2): it is in use by another program (locked)");
    }
    EXPECT_EQ(RaisedCode([&] { PosixSerialPort("COM2", pty.SlavePath(), 2400, 100); }), 0);
}

TEST(PosixSerialPort, HangUpIsReportedOnceAndThePortStaysUsable) {
    PtyPair pty;
    PosixSerialPort port("COM1", pty.SlavePath(), 9600, 100);
    pty.Send("ab");
    AwaitWaiting(port, 2);
    pty.CloseMaster();
    port.Drain();
    EXPECT_EQ(RaisedCode([&] { port.Waiting(); }), err::DeviceIo);
    EXPECT_TRUE(port.LinkDown());
    EXPECT_EQ(port.Waiting(), 2);
    EXPECT_EQ(TakeAll(port), "ab");
    EXPECT_EQ(port.ReadChar(), -1);
    EXPECT_NO_THROW(port.Write("lost"));
    EXPECT_EQ(port.WatchFd(0.0), -1);  // its descriptor is closed
}

// An adapter unplugged and plugged in again comes back under the same name (here a link that
// is moved to a new pseudo-terminal): the port opens the path again at its next look, with the
// settings it had, and reads on.
TEST(PosixSerialPort, DeviceThatComesBackIsOpenedAgainAtItsLook) {
    const std::string link = ::testing::TempDir() + "vtl-serial-link-" + std::to_string(getpid());
    auto first = std::make_unique<PtyPair>();
    unlink(link.c_str());
    ASSERT_EQ(symlink(first->SlavePath().c_str(), link.c_str()), 0);
    PosixSerialPort port("COM2", link, 2400, 100);
    first->CloseMaster();
    port.Drain();
    EXPECT_EQ(RaisedCode([&] { port.Waiting(); }), err::DeviceIo);
    const double lost = port.NextLook() - PosixSerialPort::ReopenInterval;
    EXPECT_FALSE(port.ReopenIfDue(lost + 1.0)) << "not before its look";

    // Still missing at the look: the next look is one interval later, nothing raised.
    unlink(link.c_str());
    EXPECT_FALSE(port.ReopenIfDue(port.NextLook()));
    EXPECT_TRUE(port.LinkDown());

    PtyPair second;
    ASSERT_EQ(symlink(second.SlavePath().c_str(), link.c_str()), 0);
    EXPECT_TRUE(port.ReopenIfDue(port.NextLook()));
    EXPECT_FALSE(port.LinkDown());
    termios settings{};
    ASSERT_EQ(tcgetattr(second.Slave(), &settings), 0);
    EXPECT_EQ(cfgetispeed(&settings), B2400);
    second.Send("xy");
    AwaitWaiting(port, 2);
    EXPECT_EQ(TakeAll(port), "xy");
    port.Write("hi");
    EXPECT_EQ(second.ReadUntilQuiet(), "hi");
    unlink(link.c_str());
}

}  // namespace
}  // namespace vtl
