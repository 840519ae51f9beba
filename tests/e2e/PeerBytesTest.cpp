// A network TNC's peer sends control bytes (a terminal's title sequence, a C1 CSI) in a message
// and a connect whose call field holds a CR: MSG.VTL must hold none of them, as `cat MSG.VTL`
// in a terminal would obey them.
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "e2e/E2E.h"
#include "support/LoopbackSocket.h"
#include "tnc/AgwFrame.h"
#include "tnc/Ax25Frame.h"
#include "util/FileText.h"

namespace vtl::e2e {
namespace {

// An AGW packet engine on 127.0.0.1 that, once the program has connected, sends `frames`.
class AgwPeer {
public:
    explicit AgwPeer(std::string frames) : frames_(std::move(frames)) {
        const test::LoopbackSocket listener = test::ListenOnLoopback(1);
        listener_ = listener.fd;
        port_ = listener.port;
        thread_ = std::thread([this] { Serve(); });
    }
    ~AgwPeer() {
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        if (client_ >= 0) shutdown(client_, SHUT_RDWR);
        thread_.join();
        close(listener_);
        if (client_ >= 0) close(client_);
    }
    std::string Address() const { return "agw://127.0.0.1:" + std::to_string(port_); }

private:
    void Serve() {
        client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client_ < 0) return;
        // The program registers its call first; then the traffic comes.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        for (std::size_t at = 0; at < frames_.size() && !stop_;) {
            const ssize_t n = write(client_, frames_.data() + at, frames_.size() - at);
            if (n <= 0) return;
            at += static_cast<std::size_t>(n);
        }
        char buffer[4096];
        while (!stop_ && read(client_, buffer, sizeof buffer) > 0) {
        }
    }

    std::string frames_;
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::string Heard(const std::string& info) {
    const Ax25Frame frame = MakeUiFrame({"W1AAA", 7, false}, {"APRS", 0, false}, {}, info);
    AgwFrame agw;
    agw.kind = 'K';
    agw.callFrom = "W1AAA-7";
    agw.callTo = "APRS";
    agw.data = std::string(1, '\0') + EncodeAx25Frame(frame);
    return EncodeAgwFrame(agw);
}

std::string Session(char kind, const std::string& call, const std::string& data = {}) {
    AgwFrame agw;
    agw.kind = kind;
    agw.callFrom = call;
    agw.callTo = "N0CALL";
    agw.data = data;
    return EncodeAgwFrame(agw);
}

TEST_F(E2E, ControlBytesFromANetworkTncNeverReachMsgVtl) {
    AgwPeer peer(Heard(":N0CALL   :\x1b]2;VTLPWN\x07\x9b" "31m hello{1") +
                 Session('C', "W1AAA\r//BYE", "*** CONNECTED With Station W1AAA\r") +
                 Session('D', "W1AAA\r//BYE", "//MSG\r") +
                 Heard(":N0CALL   :after\x1b[2J{2"));
    StartProgram(ProgramOptions().TncAt(peer.Address()));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 30.0));
    ASSERT_TRUE(WaitFor([&] { return StationFile("MSG.VTL").find("after") != std::string::npos; },
                        60.0))
        << ScreenDump();
    const std::string messages = StationFile("MSG.VTL");
    for (char c : messages) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte == '\r' || byte == '\n' || !IsFileControl(byte))
            << "byte " << static_cast<int>(byte) << " in\n" << messages;
    }
    EXPECT_NE(messages.find("?]2;VTLPWN??31m hello{1"), std::string::npos) << messages;
    EXPECT_NE(messages.find("after?[2J{2"), std::string::npos) << messages;
    // The connect whose call was no call sign never happened.
    EXPECT_EQ(messages.find("BYE"), std::string::npos) << messages;
    EXPECT_EQ(ScreenDump().find("//BY"), std::string::npos) << ScreenDump();
    Alt('q');
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
}

}  // namespace
}  // namespace vtl::e2e
