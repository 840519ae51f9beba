#include "platform/PosixSerialPort.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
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

// While the loop reads the port, a burst of three times the buffer waits in the device: every
// line arrives, none is given up, and the device is not watched while the buffer is nearly full.
TEST(PosixSerialPort, WhileTheLoopReadsABurstWaitsInTheDevice) {
    PtyPair pty;
    PosixSerialPort port("COM1", pty.SlavePath(), 9600, 8);
    port.SetLoopReading(true);
    const std::string burst = "012\r456\r89\rabc\rdef\rghi\r";  // 24 bytes
    pty.Send(burst);
    pollfd none{};
    poll(&none, 0, 100);
    std::string got;
    for (int round = 0; round < 200 && got.size() < burst.size(); ++round) {
        port.Drain();
        EXPECT_LE(port.Waiting(), 8);
        if (port.Waiting() > 6) {
            EXPECT_EQ(port.WatchFd(0.0), -1);
        }
        // A line a pass, as the loop takes it.
        for (int c = 0; port.Waiting() > 0 && c != '\r';) got += static_cast<char>(c = port.ReadChar());
        if (port.Waiting() == 0) poll(&none, 0, 5);
    }
    EXPECT_EQ(got, burst);
    EXPECT_EQ(port.ReadChar(), -1);  // and no 69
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

namespace vtl {
namespace {

// Which names are opened again after their device went away: a pseudo-terminal's number is
// given to the next terminal opened, so only a link or a real device node is trusted.
TEST(PosixSerialPort, OnlyANameThatStaysWithItsDeviceIsOpenedAgain) {
    PtyPair pty;
    const std::string link = ::testing::TempDir() + "vtl-serial-stays-" + std::to_string(getpid());
    unlink(link.c_str());
    ASSERT_EQ(symlink(pty.SlavePath().c_str(), link.c_str()), 0);
    const std::string plain = ::testing::TempDir() + "vtl-serial-file-" + std::to_string(getpid());
    FILE* made = fopen(plain.c_str(), "w");
    ASSERT_NE(made, nullptr);
    fclose(made);
    const struct {
        std::string device;
        bool stays;
    } cases[] = {{pty.SlavePath(), false}, {link, true}, {"/dev/null", true},
                 {"/dev/ttyUSB-none", false}, {plain, false}};
    for (const auto& c : cases) EXPECT_EQ(NameStaysWithDevice(c.device), c.stays) << c.device;
    unlink(link.c_str());
    unlink(plain.c_str());
}

TEST(PosixSerialPort, ABarePseudoTerminalThatWentAwayStaysGone) {
    auto first = std::make_unique<PtyPair>();
    const std::string path = first->SlavePath();
    PosixSerialPort port("COM2", path, 2400, 100);
    EXPECT_FALSE(port.Reopens());
    first->CloseMaster();
    port.Drain();
    EXPECT_EQ(RaisedDetail([&] { port.Waiting(); }),
              path + " (COM2): the device hung up; not opened again: a pseudo-terminal's number "
                     "goes to the next terminal opened (give a symbolic link to stay with a device)");
    first.reset();
    // Someone else's terminal may now have the number: it is never taken over.
    PtyPair next;
    EXPECT_FALSE(port.ReopenIfDue(1e12));
    EXPECT_TRUE(port.LinkDown());
    EXPECT_EQ(port.WatchFd(1e12), -1);
    EXPECT_EQ(port.NextLook(), std::numeric_limits<double>::infinity());
}

// A device the user may not open says what to do about it, before and at the opening.
TEST(PosixSerialPort, PermissionDeniedSaysWhichGroupToJoin) {
    PtyPair pty;
    struct stat info {};
    ASSERT_EQ(stat(pty.SlavePath().c_str(), &info), 0);
    const std::string groupName = getgrgid(info.st_gid)->gr_name;  // the device's own group
    const std::string user = getpwuid(geteuid())->pw_name;
    const std::string hint = "Permission denied; add the user " + user + " to the group " +
                             groupName + " (sudo adduser " + user + " " + groupName +
                             ") and log in again";
    EXPECT_EQ("Permission denied" + SerialPermissionHint(pty.SlavePath()), hint);
    EXPECT_EQ(SerialAccessCheck("/dev/ttyUSB-none", "COM2").detail,
              "cannot open COM2: No such file or directory");
    EXPECT_EQ(SerialAccessCheck(pty.SlavePath(), "the TNC").code, 0);

    if (geteuid() == 0) GTEST_SKIP() << "root opens every device";
    ASSERT_EQ(chmod(pty.SlavePath().c_str(), 0), 0);
    const SerialDeviceOpen check = SerialAccessCheck(pty.SlavePath(), "the TNC");
    EXPECT_EQ(check.code, err::PathAccess);
    EXPECT_EQ(check.detail, "cannot open the TNC: " + hint);
    EXPECT_EQ(RaisedDetail([&] { PosixSerialPort("COM1", pty.SlavePath(), 9600, 100); }),
              "cannot open " + pty.SlavePath() + " (COM1): " + hint);
    ASSERT_EQ(chmod(pty.SlavePath().c_str(), 0600), 0);
}

}  // namespace
}  // namespace vtl
