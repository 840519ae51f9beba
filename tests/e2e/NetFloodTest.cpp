// A network TNC that floods from the first connect at full speed, on the real binary: its
// memory stays small, keys are answered, the panel clock runs and the station's records are
// still taken; frames the program could not take are counted once.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "e2e/E2E.h"
#include "support/RecordText.h"

namespace vtl::e2e {
namespace {

using test::RecordText;
using Clock = std::chrono::steady_clock;

constexpr double FloodSeconds = 20.0;
// The program's own memory bound is measured on the release build (scripts/bench --net-floods:
// 16 MB); this build carries the sanitizers' tens of MB, so here its growth is bounded.
constexpr long RssGrowthLimitKb = 8 * 1024;
constexpr double KeyAnswerLimit = 0.5;

bool Has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

long RssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The outdoor temperature of a record: 70.0 to 79.9 F, one step a record.
int TenthsOf(int record) { return 700 + record % 100; }

class NetFlood : public E2E {
protected:
    // The program under the flood, its address sanitizer holding no freed memory back (its
    // quarantine would be counted as the program's memory).
    ProgramOptions FloodedProgram(const std::string& kind, const std::string& scheme) {
        return ProgramOptions()
            .IdleStation()
            .TncAt(StartFlood(kind, scheme))
            .WithEnvironment("ASAN_OPTIONS", "log_path=" + RigDir() +
                                                 "/sanitizer:quarantine_size_mb=0:"
                                                 "thread_local_quarantine_size_kb=0");
    }

    // Starts ventrolo-tnc-sim --serve `kind` and gives the program's TNC address for it.
    std::string StartFlood(const std::string& kind, const std::string& scheme) {
        const std::string out = RigDir() + "/flood-" + kind + ".out";
        flood_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{E2E_TNC_SIM, "--serve", kind}, out, out + ".err");
        std::string port;
        WaitFor([&] {
            std::ifstream(out) >> port;
            return !port.empty();
        }, 10.0);
        return scheme + "://127.0.0.1:" + port;
    }

    // Measures for FloodSeconds: the peak memory, the longest answer to Alt+X (the node
    // switched off and on again, seen on the status row), the panel clock, and whether the
    // panel shows one of the station's last records.
    void MeasureTheFlood() {
        std::atomic<int> sent{0};
        std::atomic<bool> sending{true};
        std::thread station([&] {
            while (sending) {
                SendFromStation(RecordText().Field(26, TenthsOf(sent)).Wire());
                ++sent;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
        const bool started = WaitForStartup(60.0);
        const std::string clockBefore = Text(14, 71, 8);
        const long startKb = RssKb(ProgramPid());
        long peakKb = startKb;
        double longest = 0.0;
        const auto end = Clock::now() + std::chrono::duration<double>(FloodSeconds);
        while (started && Clock::now() < end) {
            for (const char* want : {"WxNODE OFF", "WxNODE  ON"}) {
                const auto pressed = Clock::now();
                Alt('x');
                const bool answered = WaitFor([&] { return Has(Row(24), want); }, 5.0);
                longest = std::max(
                    longest, answered ? std::chrono::duration<double>(Clock::now() - pressed).count()
                                      : 5.0);
                peakKb = std::max(peakKb, RssKb(ProgramPid()));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        // The panel follows the station: it shows a record of the last two seconds.
        const int last = sent;
        std::smatch shown;
        const std::string row = Row(14);
        const bool hasTemperature = std::regex_search(row, shown, std::regex("(7\\d)\\.(\\d)(?!\\d)"));
        sending = false;
        station.join();
        ASSERT_TRUE(started) << ScreenDump();
        RecordProperty("rss_at_start_kb", static_cast<int>(startKb));
        RecordProperty("peak_rss_kb", static_cast<int>(peakKb));
        RecordProperty("longest_key_answer_ms", static_cast<int>(longest * 1000));
        EXPECT_LE(peakKb - startKb, RssGrowthLimitKb) << "from " << startKb << " KB";
        EXPECT_LE(longest, KeyAnswerLimit);
        EXPECT_NE(Text(14, 71, 8), clockBefore) << ScreenDump();
        ASSERT_TRUE(hasTemperature) << row;
        const int tenths = std::stoi(shown[1].str()) * 10 + std::stoi(shown[2].str());
        bool recent = false;
        for (int record = std::max(0, last - 5); record <= last; ++record)
            recent = recent || tenths == TenthsOf(record);
        EXPECT_TRUE(recent) << "shown " << tenths << ", last sent " << TenthsOf(last - 1);
        EXPECT_FALSE(Has(StationFile("WX.ERR"), "COM2")) << StationFile("WX.ERR");
    }

    // The flood ends: the program catches up, records a loss (frames that came while a wait
    // could not take them) once at most, and exits when asked.
    void EndTheFlood() {
        flood_->Stop();
        ASSERT_TRUE(WaitFor([&] { return Has(StationFile("WX.ERR"), "57,"); }, 10.0))
            << StationFile("WX.ERR");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_LE(Count(StationFile("WX.ERR"), "69,"), 1) << StationFile("WX.ERR");
        Alt('q');
        ASSERT_TRUE(WaitForScreen("EXIT to DOS?", 10.0)) << ScreenDump();
        Keys("y");
        EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
    }

    std::unique_ptr<ChildProcess> flood_;
};

TEST_F(NetFlood, AgwMonitorFramesAtFullSpeed) {
    StartProgram(FloodedProgram("agw", "agw"));
    MeasureTheFlood();
    EndTheFlood();
}

TEST_F(NetFlood, KissFramesAtFullSpeed) {
    StartProgram(FloodedProgram("kiss", "kiss"));
    MeasureTheFlood();
    EndTheFlood();
}

}  // namespace
}  // namespace vtl::e2e
