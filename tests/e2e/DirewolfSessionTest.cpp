// A connected session over the air: a second Direwolf, joined to the program's Direwolf by
// audio through named pipes (ALSA's file plugin over a null device writes each one's transmit
// audio into the other's input), connects to the program's call, asks "//WX", gets the report
// and leaves; then connects again and says "//BYE", and the program disconnects it.
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "e2e/DirewolfRig.h"
#include "e2e/E2E.h"
#include "tnc/AgwFrame.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vtl::e2e {
namespace {

// The far station's program: an AGW client of the second Direwolf.
class AgwClient {
public:
    explicit AgwClient(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~AgwClient() { close(fd_); }
    bool Connected() const { return connected_; }
    void Send(char kind, const std::string& from, const std::string& to, std::string data = {}) {
        AgwFrame frame;
        frame.kind = kind;
        frame.callFrom = from;
        frame.callTo = to;
        frame.pid = kind == 'D' ? 0xF0 : 0;
        frame.data = std::move(data);
        const std::string bytes = EncodeAgwFrame(frame);
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Frames received so far (reads what is waiting without blocking).
    const std::vector<AgwFrame>& Frames() {
        char chunk[4096];
        ssize_t count;
        while ((count = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT)) > 0) {
            for (AgwFrame& f : reader_.Feed(std::string_view(chunk, static_cast<std::size_t>(count))))
                frames_.push_back(f);
        }
        return frames_;
    }
    int Count(char kind) {
        int n = 0;
        for (const AgwFrame& f : Frames()) n += f.kind == kind ? 1 : 0;
        return n;
    }
    std::string SessionText() {
        std::string text;
        for (const AgwFrame& f : Frames()) {
            if (f.kind == 'D') text += f.data;
        }
        return text;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    AgwReader reader_;
    std::vector<AgwFrame> frames_;
};

TEST_F(E2E, ConnectedSessionThroughTwoDirewolfsJoinedByAudio) {
    if (!DirewolfInstalled()) GTEST_SKIP() << "direwolf is not installed";
    const std::string toMain = RigDir() + "/main.audio", toRemote = RigDir() + "/remote.audio";
    ASSERT_EQ(mkfifo(toMain.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(toRemote.c_str(), 0600), 0);
    const std::string alsa = RigDir() + "/asound.conf";
    std::ofstream(alsa) << "pcm.quiet { type null }\n"
                        << "pcm.to_main { type file slave.pcm \"quiet\" file \"" << toMain
                        << "\" format \"raw\" }\n"
                        << "pcm.to_remote { type file slave.pcm \"quiet\" file \"" << toRemote
                        << "\" format \"raw\" }\n";
    // Each pipe has a reader before either Direwolf opens its audio device for writing (which
    // would wait for one); these ends are never read.
    const int keepMain = open(toMain.c_str(), O_RDWR | O_CLOEXEC);
    const int keepRemote = open(toRemote.c_str(), O_RDWR | O_CLOEXEC);
    struct Closer {
        int a, b;
        ~Closer() {
            close(a);
            close(b);
        }
    } closer{keepMain, keepRemote};
    // Full duplex: a pipe carries no carrier that ends, so neither waits for a clear channel.
    DirewolfRig main(RigDir(), "main", "N0CALL", {"FULLDUP ON"}, "to_remote", toMain);
    DirewolfRig remote(RigDir(), "remote", "W2XYZ", {"FULLDUP ON"}, "to_main", toRemote);
    ASSERT_TRUE(main.Start({"ALSA_CONFIG_PATH=" + alsa})) << main.Log();
    ASSERT_TRUE(remote.Start({"ALSA_CONFIG_PATH=" + alsa})) << remote.Log();

    StartProgram(ProgramOptions().TncAt(main.AgwAddress()));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 20.0));
    ASSERT_TRUE(WaitForScreen("*** TNC link up: agw 127.0.0.1:", 20.0));

    AgwClient far(remote.AgwPort());
    ASSERT_TRUE(far.Connected());
    far.Send('X', "W2XYZ", "");
    far.Send('C', "W2XYZ", "N0CALL");
    ASSERT_TRUE(WaitFor([&] { return far.Count('C') == 1; }, 30.0)) << remote.Log() << main.Log();
    ASSERT_TRUE(WaitForScreen("*** CONNECTED to W2XYZ [", 20.0));
    far.Send('D', "W2XYZ", "N0CALL", "//WX\r");
    EXPECT_TRUE(WaitFor([&] { return far.SessionText().find("TEMP") != std::string::npos; }, 30.0))
        << far.SessionText() << remote.Log() << ScreenDump();
    far.Send('d', "W2XYZ", "N0CALL");
    ASSERT_TRUE(WaitForScreen("*** DISCONNECTED", 30.0));
    EXPECT_TRUE(WaitForScreen("Accesses: 1  Last at"));

    ASSERT_TRUE(WaitFor([&] { return far.Count('d') == 1; }, 30.0)) << remote.Log();

    // Again, and this time the program ends the session.
    far.Send('C', "W2XYZ", "N0CALL");
    ASSERT_TRUE(WaitFor([&] { return far.Count('C') == 2; }, 30.0)) << remote.Log();
    ASSERT_TRUE(WaitForScreen("*** CONNECTED to W2XYZ [", 20.0));
    far.Send('D', "W2XYZ", "N0CALL", "//BYE\r");
    EXPECT_TRUE(WaitFor([&] { return far.Count('d') == 2; }, 40.0)) << remote.Log() << main.Log();
    // The status row is redrawn at the disconnect.
    EXPECT_TRUE(WaitForScreen("Accesses: 2  Last at", 20.0));

    Key("PageDown");
    EXPECT_TRUE(WaitForScreen([](const auto& s) {
        int found = 0;
        for (const std::string& row : s) found += row.find("W2XYZ [") != std::string::npos ? 1 : 0;
        return found == 2;
    }, "two W2XYZ entries in the connect log"));
}

}  // namespace
}  // namespace vtl::e2e
