// Network connections on real sockets at 127.0.0.1: the platform's wait ends for each step of
// theirs, and a port nobody listens at is refused.
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "PtyPair.h"
#include "platform/PosixPlatform.h"
#include "support/LoopbackSocket.h"

namespace vtl {
namespace {

using test::PtyPair;

struct Listener {
    Listener() {
        const test::LoopbackSocket listener = test::ListenOnLoopback(4);
        fd = listener.fd;
        port = listener.port;
    }
    ~Listener() { Close(); }
    void Close() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    int fd = -1;
    int port = 0;
};

class PosixTcpTest : public ::testing::Test {
protected:
    PosixTcpTest() {
        termios settings{};
        tcgetattr(terminal_.Slave(), &settings);
        cfmakeraw(&settings);
        tcsetattr(terminal_.Slave(), TCSANOW, &settings);
    }
    // Waits in the platform until `done`, at most `seconds`; false on the time-out.
    template <class Done>
    bool WaitFor(Done done, double seconds = 5.0) {
        const double end = platform_.MonotonicSeconds() + seconds;
        while (!done()) {
            if (platform_.MonotonicSeconds() >= end) return false;
            platform_.WaitUntil(end);
        }
        return true;
    }

    PtyPair terminal_;
    PosixPlatform platform_{"/dev/null", "/dev/null",
                            PosixTerminal{terminal_.Slave(), terminal_.Slave(), "xterm"}};
};

TEST_F(PosixTcpTest, APortNobodyListensAtIsRefused) {
    Listener listener;
    const int port = listener.port;
    listener.Close();
    auto connection = platform_.ConnectTcp("127.0.0.1", port);
    ASSERT_TRUE(WaitFor([&] { return connection->State() != NetState::Connecting; }));
    EXPECT_EQ(connection->State(), NetState::Failed);
    EXPECT_EQ(connection->Failure(), NetFailure::Refused);
    EXPECT_EQ(connection->FailureText(), "Connection refused");
}

TEST_F(PosixTcpTest, ANamedHostIsLookedUpAndLinesGoBothWays) {
    Listener listener;
    // The name goes through the lookup child; the kernel completes the connect before accept.
    auto connection = platform_.ConnectTcp("localhost", listener.port);
    ASSERT_TRUE(WaitFor([&] { return connection->State() != NetState::Connecting; }, 20.0));
    ASSERT_EQ(connection->State(), NetState::Open) << connection->FailureText();
    const int server = accept(listener.fd, nullptr, nullptr);
    ASSERT_GE(server, 0);

    connection->Write("user N0CALL pass -1\r\n");
    char bytes[64] = {};
    ASSERT_EQ(read(server, bytes, sizeof bytes), 21);
    EXPECT_STREQ(bytes, "user N0CALL pass -1\r\n");

    const std::string answer = "# banner\r\n# logresp N0CALL unverified, server X\r\npartial";
    ASSERT_EQ(write(server, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    ASSERT_TRUE(WaitFor([&] { return connection->HasLine(); }));
    EXPECT_EQ(connection->TakeLine(), "# banner");
    EXPECT_EQ(connection->TakeLine(), "# logresp N0CALL unverified, server X");
    EXPECT_FALSE(connection->TakeLine());  // "partial" has no end yet

    // The half-close reaches the server as the end; its hang-up ends the connection, and the
    // unended last line is still given.
    connection->FinishSending();
    ASSERT_EQ(read(server, bytes, sizeof bytes), 0);
    close(server);
    ASSERT_TRUE(WaitFor([&] { return connection->State() == NetState::Closed; }));
    EXPECT_EQ(connection->TakeLine(), "partial");
    EXPECT_FALSE(connection->TakeLine());
    // A closed connection is not watched any more: a wait runs to its deadline.
    const double start = platform_.MonotonicSeconds();
    platform_.WaitUntil(start + 0.2);
    EXPECT_GE(platform_.MonotonicSeconds() - start, 0.19);
}

}  // namespace
}  // namespace vtl
