// The two executables on real pseudo-terminals: the pty they make or the tty they are given,
// the pacing, their options, and the TNC's log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/sim/SimTestSupport.h"

extern char** environ;

namespace vtl {
namespace {

using Clock = std::chrono::steady_clock;

// A child process with its standard output and error on pipes, ended when it goes.
class Child {
public:
    // Starts args[0] from the build directory. `args` is taken by value because argv needs
    // writable strings, and these must stay alive until posix_spawn returns.
    explicit Child(std::vector<std::string> args) {
        std::string path = std::string(VENTROLO_BINARY_DIR) + "/" + args[0];
        if (!std::filesystem::exists(path)) throw std::runtime_error(path + " is not built");
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("spawn " + path);
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its write ends; while it held them, reading from an ended child
        // would never reach end of file.
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Child() {
        // After Wait has collected the child, pid_ is -1, and kill(-1) would signal every process
        // the user may signal. The waitpid leaves no zombie and guarantees that the child is gone
        // when the destructor returns.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
        close(err_);
    }
    int Out() const { return out_; }
    int Err() const { return err_; }
    // The exit status, waiting at most `seconds`; -1 when it is still running.
    int Wait(double seconds) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // A child ended by a signal has no exit status and is reported as 128, so it
                // cannot pass for a status of 0 or 2.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            // Polling no descriptors is just a sleep of 20 ms between two looks.
            poll(nullptr, 0, 20);
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

// Reads from fd until `done` holds for what was read or `seconds` pass.
template <typename Done>
std::string ReadUntil(int fd, double seconds, Done done) {
    // `done` is asked after each read of up to 1024 bytes, so the result may hold more than what
    // satisfied it. On a timeout the text read so far is returned and the caller's check has to
    // notice.
    std::string text;
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done(text) && Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (poll(&p, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0) continue;
        char buffer[1024];
        ssize_t n = read(fd, buffer, sizeof buffer);
        // End of file or an error ends the wait early. On Linux a pty master also reports an error
        // once its other end has been closed.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

std::string ReadFor(int fd, double seconds) {
    // The condition never holds, so this reads for the full time unless the stream ends first.
    return ReadUntil(fd, seconds, [](const std::string&) { return false; });
}

std::string FirstLine(int fd) {
    std::string text =
        ReadUntil(fd, 5.0, [](const std::string& t) { return t.find('\n') != std::string::npos; });
    // Without a line feed in five seconds, find gives npos and the whole text is returned.
    return text.substr(0, text.find('\n'));
}

// A pseudo-terminal made by the test, raw, with the path of its other end.
struct TestPty {
    int master = -1;
    std::string path;
    TestPty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        // The other end can be opened only after grantpt and unlockpt, so both come before the
        // path is handed out.
        grantpt(master);
        unlockpt(master);
        path = ptsname(master);
    }
    ~TestPty() { close(master); }
};

TEST(SimExecutablesTest, StationOnItsOwnPtySendsRecordsAt2400Baud) {
    Child station({"ventrolo-station-sim", "--seed", "4"});
    std::string path = FirstLine(station.Out());
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    auto begun = Clock::now();
    std::string text = ReadFor(fd, 2.5);
    double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    close(fd);

    // Reading may begin in the middle of a record, so the header counts only at the very start or
    // after a line end, whose two bytes are then skipped.
    std::size_t header = text.compare(0, 4, "&CR&") == 0 ? 0 : text.find("\r\n&CR&");
    ASSERT_NE(header, std::string::npos) << text;
    if (header != 0) header += 2;
    ASSERT_GE(text.size(), header + 454) << "no whole record";
    EXPECT_EQ(text.substr(header + 452, 2), "\r\n");
    // At 2400 baud with ten bits to a byte the line carries 240 bytes a second. For 2.5 s the text
    // must lie between 480 and 720 bytes; using the measured time keeps a slow machine from
    // failing the test.
    EXPECT_GT(text.size(), static_cast<std::size_t>(240 * (seconds - 0.5)));
    EXPECT_LT(text.size(), static_cast<std::size_t>(240 * (seconds + 0.5)));
}

TEST(SimExecutablesTest, StationOnAGivenTtyStopsAfterItsRecords) {
    // Declared before the child so that it is destroyed after it, and the terminal outlives the
    // station that uses it.
    TestPty pty;
    Child station({"ventrolo-station-sim", "--tty", pty.path, "--fast", "--interval", "0.05",
                   "--records", "3", "--fixed", "temp=725,70=05A0"});
    std::string text =
        ReadUntil(pty.master, 5.0, [](const std::string& t) { return t.size() >= 3 * 454; });
    EXPECT_EQ(station.Wait(5.0), 0);
    ASSERT_EQ(text.size(), 3u * 454) << text;
    for (int i = 0; i < 3; ++i) {
        std::string record = test::Framed(text.substr(static_cast<std::size_t>(i) * 454, 454));
        // The temperature is given in decimal and sent in hex: 725 is 2 * 256 + 13 * 16 + 5, or
        // 02D5. Field 70 is given by its position with the hex text itself.
        EXPECT_EQ(test::FieldText(record, 26), "02D5");
        EXPECT_EQ(test::FieldText(record, 70), "05A0");
    }
}

TEST(SimExecutablesTest, BadOptionsEndWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"ventrolo-station-sim", "--fixed", "temp=hot"}, "temp=hot"},
        {{"ventrolo-station-sim", "--mode", "strange"}, "strange"},
        {{"ventrolo-station-sim", "--tty", "/nonexistent/tty"}, "/nonexistent/tty"},
        {{"ventrolo-tnc-sim", "--script", "/nonexistent.txt"}, "/nonexistent.txt"},
        {{"ventrolo-tnc-sim", "--loud"}, "--loud"},
    };
    for (const Case& c : cases) {
        Child child(c.args);
        // The child must end by itself with status 2; a simulator that ignored the option and ran
        // on would give -1 here.
        EXPECT_EQ(child.Wait(5.0), 2) << c.says;
        std::string message = ReadFor(child.Err(), 0.2);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

TEST(SimExecutablesTest, TncOnItsOwnPtyAnswersAndLogs) {
    auto dir = std::filesystem::temp_directory_path();
    // The process id in the names keeps test runs at the same time from sharing files.
    std::string script = (dir / ("tnc-exe-script-" + std::to_string(getpid()))).string();
    std::string log = (dir / ("tnc-exe-log-" + std::to_string(getpid()))).string();
    std::ofstream(script) << "#delay 0.2\nKD9XYZ>APRS::{MYCALL:9}:Hello{1\n";

    {
        // The inner block ends the TNC before the log is read: its destructor waits for the
        // process, so nothing more is written afterwards.
        Child tnc(
            {"ventrolo-tnc-sim", "--script", script, "--once", "--log", log, "--mycall", "N0QQQ"});
        std::string path = FirstLine(tnc.Out());
        int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0) << path;
        // The prompt comes first, then the scripted packet. {MYCALL:9} becomes the call padded to
        // nine characters, N0QQQ and four spaces.
        EXPECT_EQ(
            ReadUntil(fd, 3.0,
                      [](const std::string& t) { return t.find("{1\r") != std::string::npos; }),
            "cmd:KD9XYZ>APRS::N0QQQ    :Hello{1\r");
        // K switches to converse mode, where /hello is sent as a packet instead of being taken as
        // a command; byte 03 returns to command mode. Only two prompts come back, with no echo of
        // the input.
        ASSERT_EQ(write(fd, "K\r/hello\r\x03\r", 11), 11);
        EXPECT_EQ(ReadUntil(fd, 3.0, [](const std::string& t) { return t == "cmd:cmd:"; }),
                  "cmd:cmd:");
        close(fd);
    }
    std::ifstream in(log);
    std::string all{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(script);
    std::filesystem::remove(log);
    EXPECT_NE(all.find(" K\n"), std::string::npos) << all;
    EXPECT_NE(all.find(" /hello\n"), std::string::npos) << all;
    EXPECT_NE(all.find(" TX N0QQQ>CQ:/hello\n"), std::string::npos) << all;
    EXPECT_NE(all.find(" <03>\n"), std::string::npos) << all;
}

}  // namespace
}  // namespace vtl
