// The network TNC port against a small AGW server of the test's own on the loopback: the link
// that is not there at first, held frames, registration and raw frames, a whole connected
// session, damaged frames, and the loss of the link.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "tests/support/Errors.h"
#include "tests/support/LoopbackSocket.h"
#include "tests/support/MonotonicSeconds.h"
#include "tnc/AgwFrame.h"
#include "tnc/NetworkTncPort.h"

namespace vtl {
namespace {

using test::MonotonicSeconds;

// The AGW side: listens, takes one client, reads its frames, sends frames to it.
class AgwStandIn {
public:
    explicit AgwStandIn(int port) {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        const int one = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        const sockaddr_in address = test::LoopbackAddress(port);
        EXPECT_EQ(bind(listen_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        listen(listen_, 4);
    }
    ~AgwStandIn() {
        CloseClient();
        close(listen_);
    }
    bool Accept() {
        if (client_ < 0) client_ = accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK);
        return client_ >= 0;
    }
    // Frames the client sent so far.
    const std::vector<AgwFrame>& Frames() {
        char chunk[4096];
        ssize_t count;
        while (client_ >= 0 && (count = read(client_, chunk, sizeof chunk)) > 0) {
            for (AgwFrame& f : reader_.Feed(std::string_view(chunk, static_cast<std::size_t>(count))))
                frames_.push_back(f);
        }
        return frames_;
    }
    void Send(const std::string& bytes) { ASSERT_EQ(write(client_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void Send(const AgwFrame& frame) { Send(EncodeAgwFrame(frame)); }
    void CloseClient() {
        if (client_ >= 0) close(client_);
        client_ = -1;
    }

private:
    int listen_ = -1;
    int client_ = -1;
    AgwReader reader_;
    std::vector<AgwFrame> frames_;
};

AgwFrame Agw(char kind, std::string from, std::string to, std::string data = {}) {
    AgwFrame frame;
    frame.kind = kind;
    frame.callFrom = std::move(from);
    frame.callTo = std::move(to);
    frame.data = std::move(data);
    return frame;
}

class NetworkTncPortTest : public ::testing::Test {
protected:
    void SetUp() override { tcpPort_ = test::FreeEphemeralPort(SOCK_STREAM); }
    void Open() {
        const std::string device = "agw://127.0.0.1:" + std::to_string(tcpPort_);
        port_ = std::make_unique<NetworkTncPort>("COM1", device, *ParseTncAddress(device), 9600, 8192);
        port_->PresetCall("N0CALL-9 ");
    }
    // Everything the program would read, errors noted on the side, until `done` or 15 s.
    bool Until(const std::function<bool()>& done, double seconds = 15.0) {
        const double end = MonotonicSeconds() + seconds;
        while (MonotonicSeconds() < end) {
            try {
                while (port_->Waiting() > 0) text_ += static_cast<char>(port_->ReadChar());
            } catch (const VentroloError& e) {
                errors_.push_back(e.Code());
                details_ += e.Detail() + "\n";
            }
            if (done()) return true;
            short events = 0;
            pollfd watch{port_->PollFd(MonotonicSeconds(), events), events, 0};
            const double next = std::min(port_->NextDeadline(), MonotonicSeconds() + 0.02);
            poll(&watch, 1, std::max(1, static_cast<int>((next - MonotonicSeconds()) * 1000)));
        }
        return false;
    }
    bool TextHas(const std::string& piece) {
        return Until([&] { return text_.find(piece) != std::string::npos; });
    }
    std::size_t Count(const std::vector<AgwFrame>& frames, char kind) {
        return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(),
                                                      [kind](const AgwFrame& f) { return f.kind == kind; }));
    }

    int tcpPort_ = 0;
    std::unique_ptr<NetworkTncPort> port_;
    std::string text_;
    std::vector<int> errors_;
    std::string details_;
};

TEST_F(NetworkTncPortTest, ComesUpLateSendsHeldFramesAndRunsASession) {
    Open();
    ASSERT_TRUE(TextHas("*** TNC link not up: agw 127.0.0.1:" + std::to_string(tcpPort_)));
    EXPECT_EQ(errors_, std::vector<int>{57});  // once, for WX.ERR
    EXPECT_TRUE(port_->LinkDown());
    // A beacon while there is no link: held, and the operator is told.
    port_->Write("K\r!4512.34N/09345.67W_\r\x03\r");
    ASSERT_TRUE(TextHas("frame held until it is back (1 held)"));

    AgwStandIn agw(tcpPort_);
    ASSERT_TRUE(Until([&] { return agw.Accept(); }));  // within the retry delay
    ASSERT_TRUE(TextHas("*** TNC link up: agw 127.0.0.1:" + std::to_string(tcpPort_) +
                        ", 1 held frame(s) sent"));
    EXPECT_FALSE(port_->LinkDown());
    ASSERT_TRUE(Until([&] { return agw.Frames().size() >= 3; }));
    const std::vector<AgwFrame> opening = agw.Frames();
    EXPECT_EQ(opening[0].kind, 'X');
    EXPECT_EQ(opening[0].callFrom, "N0CALL-9");
    EXPECT_EQ(opening[1].kind, 'k');
    ASSERT_EQ(opening[2].kind, 'K');
    std::optional<Ax25Frame> beacon = DecodeAx25Frame(opening[2].data.substr(1));
    ASSERT_TRUE(beacon);
    EXPECT_EQ(MonitorText(*beacon), "N0CALL-9>APRS,WIDE2-1:!4512.34N/09345.67W_");

    // A frame from the air, a damaged one, and one of our own heard back.
    Ax25Frame heard = MakeUiFrame({"K1ABC", 0, false}, {"APRS", 0, false}, {}, "hello");
    heard.digipeaters.push_back({"RELAY", 0, true});
    agw.Send(Agw('K', "K1ABC", "APRS", std::string(1, '\0') + "\x01\x02garbage"));
    agw.Send(Agw('K', "N0CALL-9", "APRS", std::string(1, '\0') + EncodeAx25Frame(*beacon)));
    agw.Send(Agw('K', "K1ABC", "APRS", std::string(1, '\0') + EncodeAx25Frame(heard)));
    ASSERT_TRUE(TextHas("K1ABC>APRS,RELAY*:hello\r"));
    EXPECT_EQ(port_->DamagedFrames(), 1);
    EXPECT_EQ(text_.find("N0CALL-9>APRS"), std::string::npos);

    // A station connects, asks, gets the answer, and is disconnected by us.
    agw.Send(Agw('C', "W2XYZ", "N0CALL-9", "*** CONNECTED With Station W2XYZ\r"));
    ASSERT_TRUE(TextHas("*** CONNECTED to W2XYZ ["));
    agw.Send(Agw('D', "W2XYZ", "N0CALL-9", "//WX\r"));
    ASSERT_TRUE(TextHas("//WX\r"));
    port_->Write("Temp 72 F\r");
    port_->Write("\x03\rD\r");
    ASSERT_TRUE(TextHas("*** DISCONNECTED\r"));
    // The disconnect waits until the TNC has no frame of the session left to deliver.
    const auto count = [](int n) { return std::string{static_cast<char>(n), 0, 0, 0}; };
    ASSERT_TRUE(Until([&] { return Count(agw.Frames(), 'Y') == 1; }));
    agw.Send(Agw('Y', "N0CALL-9", "W2XYZ", count(1)));
    ASSERT_TRUE(Until([&] { return Count(agw.Frames(), 'Y') == 2; }));
    EXPECT_EQ(Count(agw.Frames(), 'd'), 0u);
    agw.Send(Agw('Y', "N0CALL-9", "W2XYZ", count(0)));
    ASSERT_TRUE(Until([&] { return Count(agw.Frames(), 'd') == 1; }));
    for (const AgwFrame& f : agw.Frames()) {
        if (f.kind == 'D') {
            EXPECT_EQ(f.callFrom, "N0CALL-9");
            EXPECT_EQ(f.callTo, "W2XYZ");
            EXPECT_EQ(f.data, "Temp 72 F\r");
            EXPECT_EQ(f.pid, 0xF0);
        }
        if (f.kind == 'd' || f.kind == 'Y') {
            EXPECT_EQ(f.callFrom, "N0CALL-9");
            EXPECT_EQ(f.callTo, "W2XYZ");
        }
    }
    EXPECT_EQ(Count(agw.Frames(), 'D'), 1u);

    // The TNC goes away in the middle of a session: the session ends, the loss is reported.
    agw.Send(Agw('C', "W2XYZ", "N0CALL-9", "*** CONNECTED With Station W2XYZ\r"));
    ASSERT_TRUE(TextHas("*** CONNECTED to W2XYZ [") );
    text_.clear();
    agw.CloseClient();
    ASSERT_TRUE(TextHas("*** TNC link lost: agw 127.0.0.1:"));
    EXPECT_NE(text_.find("*** DISCONNECTED\r"), std::string::npos);
    // Lost seconds after it first came up: the same episode as the failure to come up, whose
    // error was raised; this loss waits for the hourly count.
    EXPECT_EQ(errors_, (std::vector<int>{57}));
    EXPECT_TRUE(port_->LinkDown());
    // And it comes back.
    ASSERT_TRUE(Until([&] { return agw.Accept(); }));
    ASSERT_TRUE(TextHas("*** TNC link up"));
}

TEST_F(NetworkTncPortTest, AStreamThatLosesItsPlaceIsOpenedAfresh) {
    AgwStandIn agw(tcpPort_);
    Open();
    ASSERT_TRUE(Until([&] { return agw.Accept(); }));
    ASSERT_TRUE(TextHas("*** TNC link up"));
    std::string nonsense = EncodeAgwFrame(Agw('K', "", ""));
    nonsense[31] = 0x40;  // a data length of a thousand million bytes
    agw.Send(nonsense);
    ASSERT_TRUE(TextHas("*** TNC link lost"));
    EXPECT_NE(details_.find("could not be read"), std::string::npos) << details_;
    EXPECT_EQ(port_->DamagedFrames(), 1);
}

// A peer that takes each connection and closes it at once: one error for the episode and one
// return worth a line; the later losses wait for the hourly count.
TEST_F(NetworkTncPortTest, ALinkThatKeepsFailingRaisesOneError) {
    AgwStandIn agw(tcpPort_);
    Open();
    int losses = 0;
    bool laterReturnsAreNews = false;
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(Until([&] { return agw.Accept(); }));
        ASSERT_TRUE(Until([&] { return !port_->LinkDown(); }));
        // The first return after the first loss is news; the ones after it are not.
        if (cycle == 1) {
            EXPECT_TRUE(port_->ReturnIsNews());
        }
        if (cycle > 1) laterReturnsAreNews = laterReturnsAreNews || port_->ReturnIsNews();
        agw.CloseClient();
        ASSERT_TRUE(Until([&] { return port_->LinkDown(); }));
        ++losses;
    }
    Until([] { return false; }, 0.2);
    EXPECT_EQ(losses, 3);
    EXPECT_EQ(std::count(errors_.begin(), errors_.end(), 57), 1) << details_;
    EXPECT_FALSE(laterReturnsAreNews);
    EXPECT_EQ(port_->TakeLossSummary(), 0);  // within the hour
}

TEST(NetworkTncAddress, AHostThatCannotBeFoundEndsTheOpen) {
    const std::string device = "agw://no-such-host.invalid:8000";
    EXPECT_EQ(test::RaisedCode([&] {
                  NetworkTncPort port("COM1", device, *ParseTncAddress(device), 9600, 8192);
              }),
              68);
}

}  // namespace
}  // namespace vtl
