// The packet monitor: who a monitor line counts, heard marks and times, the full table, and
// real traffic from the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

#include "aprs/AprsFixture.h"
#include "aprs/HeardWeather.h"
#include "aprs/PacketMonitor.h"
#include "aprs/TncLineValue.h"
#include "support/RealPackets.h"

namespace vtl::test {
namespace {

class PacketMonitorTest : public AprsFixture {
protected:
    void Hear(const std::string& line) {
        MonitorLine(program, ParseTncLine(line + "\r"));
    }
    const TrafficEntry* Find(const std::string& call) const {
        const TrafficTableData& table = program.TrafficTable;
        for (int i = 1; i <= table.TrafficCount; ++i) {
            if (table.entries[i].Call == call) return &table.entries[i];
        }
        return nullptr;
    }
    int Mark(const std::string& call) const {
        const TrafficEntry* entry = Find(call);
        return entry ? entry->HeardMark : -1;
    }
};

struct Counted {
    std::string call;
    int mark;
};

TEST_F(PacketMonitorTest, CountsTheSenderAndTheRelayingDigipeater) {
    struct Case {
        std::string line;
        std::vector<Counted> counted;  // in table order
    };
    const std::vector<Case> cases = {
        {"N0CALL>APRS:hello", {{"N0CALL", 1}}},
        {"N0CALL>APRS,W1AAA*,WIDE:hello", {{"N0CALL", 0}, {"W1AAA", 0}}},
        {"N0CALL*>APRS:x", {{"N0CALL", 1}}},
        {"N0CALL-15>APRS:x", {{"N0CALL-15", 1}}},
        // The first element marked "*" is the relay; unmarked ones before it are passed over.
        {"N0CALL>APRS,WIDE1,W1AAA-3*,W2BBB*,WIDE2-1:x", {{"N0CALL", 0}, {"W1AAA-3", 0}}},
        {"N0CALL>APRS,WIDE1,WIDE2:x*y", {{"N0CALL", 1}}},
        {"N0CALL>APRS,W1*AA,WIDE:x", {{"N0CALL", 1}}},
        // The first ":" ends the header, also inside the path.
        {"N0CALL>APRS,W1AAA:W2BBB*:x", {{"N0CALL", 1}}},
        // A "/" in the header drops its last two characters.
        {"N0CALL>APRS,W1AAA*/V:x", {{"N0CALL", 0}, {"W1AAA", 0}}},
        {"N0CALL>APRS,W1AAA*,/V:x", {{"N0CALL", 0}, {"W1AAA", 0}}},
        {"N0CALL>APRS,W1AAA-15XY*:x", {{"N0CALL", 0}}},
        // A relay that is no station's call is no station heard; the packet is still relayed.
        {"N0CALL>APRS,W1AAA-15X*:x", {{"N0CALL", 0}}},
        {"N0CALL>APRS,WIDE2-1*:x", {{"N0CALL", 0}}},
        {"N0CALL>APRS,WIDE*,W1AAA:x", {{"N0CALL", 0}}},
        {"N0CALL>APRS,TCPIP*,qAC,T2EU:x", {{"N0CALL", 0}}},
        {"N0CALL>APRS,RELAY*:x", {{"N0CALL", 0}}},
        {"N0CALL>APRS,TRACE3-2*:x", {{"N0CALL", 0}}},
        {"N0CALL>APRS,2E0ABC-2*:x", {{"N0CALL", 0}, {"2E0ABC-2", 0}}},
        // Not counted: no header, a source too short, too long, or not starting with A-Z.
        {"", {}},
        {"N0CALL>APRS hello", {}},
        {"N0CALL APRS:hello", {}},
        {"N>APRS:x", {}},
        {"N0CALLABCD>APRS:x", {}},
        {"N0CALL-15*>APRS:x", {}},
        {"0CALL>APRS:x", {}},
        {"n0call>APRS:x", {}},
        {"[N0CALL>APRS:x", {}},
    };
    for (const Case& c : cases) {
        ClearTrafficTable(program);
        Hear(c.line);
        const TrafficTableData& table = program.TrafficTable;
        ASSERT_EQ(table.TrafficCount, static_cast<int>(c.counted.size())) << c.line;
        for (int i = 1; i <= table.TrafficCount; ++i) {
            const TrafficEntry& entry = table.entries[i];
            EXPECT_EQ(entry.Call, c.counted[i - 1].call) << c.line;
            EXPECT_EQ(entry.HeardMark, c.counted[i - 1].mark) << c.line;
            EXPECT_EQ(entry.PacketCount, 1) << c.line;
            EXPECT_EQ(entry.WxReportCount, 0) << c.line;
        }
    }
}

TEST_F(PacketMonitorTest, DirectPacketsMarkAStationHeardDirectlyForTheDay) {
    Hear("N0CALL>APRS,W1AAA*,WIDE:hello");
    EXPECT_EQ(Mark("W1AAA"), 0);
    Hear("W1AAA>APRS:beacon");
    EXPECT_EQ(Mark("W1AAA"), 1);
    Hear("N0CALL>APRS,W1AAA*:hello");
    EXPECT_EQ(Mark("W1AAA"), 1);
    EXPECT_EQ(Mark("N0CALL"), 0);
    EXPECT_EQ(Find("W1AAA")->PacketCount, 3);
    EXPECT_EQ(Find("N0CALL")->PacketCount, 2);
    EXPECT_EQ(program.TrafficTable.TrafficCount, 2);
}

TEST_F(PacketMonitorTest, GpsSentenceHeardDirectlyMarksTwoUntilTheNextPlainPacket) {
    Hear("N0CALL>APRS:$GPRMC,145526,A,3349.0378,N,08406.2617,W,23.726,27.9,121207,4.9,W*7A");
    EXPECT_EQ(Mark("N0CALL"), 2);
    Hear("N0CALL>APRS:$GPGGA,145526");
    EXPECT_EQ(Mark("N0CALL"), 2);
    Hear("N0CALL>APRS:hello");
    EXPECT_EQ(Mark("N0CALL"), 1);
    Hear("N0CALL>APRS:$GPRMC,1");
    EXPECT_EQ(Mark("N0CALL"), 2);
    // A relayed packet leaves the mark alone.
    Hear("N0CALL>APRS,W1AAA*:hello");
    EXPECT_EQ(Mark("N0CALL"), 2);
}

TEST_F(PacketMonitorTest, RelayedGpsSentenceMarksNeitherSenderNorDigipeater) {
    Hear("W2BBB>APRS,W1AAA*:$GPRMC,1");
    EXPECT_EQ(Mark("W2BBB"), 0);
    EXPECT_EQ(Mark("W1AAA"), 0);
    // Nor does it on entries that already exist: the sender was never heard directly.
    Hear("W2BBB>APRS,W1AAA*:$GPRMC,2");
    EXPECT_EQ(Mark("W2BBB"), 0);
    EXPECT_EQ(Mark("W1AAA"), 0);
    Hear("W1AAA>APRS:$GPRMC,3");
    EXPECT_EQ(Mark("W1AAA"), 2);
}

TEST_F(PacketMonitorTest, KeepsFirstAndLastHeardInHoursAndMinutes) {
    Hear("N0CALL>APRS:one");
    SetClock(2000, 3, 21, 16, 5, 59);
    Hear("W1AAA>APRS:one");
    Hear("N0CALL>APRS:two");
    const TrafficEntry* n0call = Find("N0CALL");
    ASSERT_NE(n0call, nullptr);
    EXPECT_EQ(n0call->FirstHeard, "15:30");
    EXPECT_EQ(n0call->LastHeard, "16:05");
    EXPECT_EQ(Find("W1AAA")->FirstHeard, "16:05");
    EXPECT_EQ(Find("W1AAA")->LastHeard, "16:05");
}

TEST_F(PacketMonitorTest, FullTableReplacesTheStationHeardLongestAgo) {
    auto callOf = [](int n) { return "K" + std::to_string(n); };
    for (int n = 1; n <= TrafficTableSize; ++n) {
        SetClock(2000, 3, 21, 8 + n / 60, n % 60, 0);
        Hear(callOf(n) + ">APRS:x");
    }
    ASSERT_EQ(program.TrafficTable.TrafficCount, TrafficTableSize);
    // K1 is heard again, so K2 (08:02) is now the earliest; the new digipeater takes its place.
    SetClock(2000, 3, 21, 10, 0, 0);
    Hear("K1>APRS,W1AAA*:x");
    EXPECT_EQ(program.TrafficTable.TrafficCount, TrafficTableSize);
    EXPECT_EQ(Find("K2"), nullptr);
    ASSERT_NE(Find("W1AAA"), nullptr);
    EXPECT_EQ(Find("W1AAA")->PacketCount, 1);
    EXPECT_EQ(Find("W1AAA")->FirstHeard, "10:00");
    EXPECT_EQ(Find("K1")->PacketCount, 2);
    EXPECT_EQ(Mark("K1"), 1);

    SetClock(2000, 3, 21, 10, 1, 0);
    Hear("K90>APRS:x");
    EXPECT_EQ(program.TrafficTable.TrafficCount, TrafficTableSize);
    EXPECT_EQ(Find("K3"), nullptr);
    EXPECT_NE(Find("K4"), nullptr);
    EXPECT_NE(Find("W1AAA"), nullptr);
    EXPECT_EQ(Find("K90")->PacketCount, 1);
    EXPECT_EQ(Mark("K90"), 1);
    // The table was left in last-heard order, the newcomer in the last place.
    EXPECT_EQ(program.TrafficTable.entries[1].Call, "K1");
    EXPECT_EQ(program.TrafficTable.entries[TrafficTableSize].Call, "K90");
}

TEST_F(PacketMonitorTest, NothingIsCountedWhileAStationIsConnected) {
    program.StationConnected = 1;
    Hear("N0CALL>APRS:hello");
    Hear("N0CALL>APRS:!!00000066013D000028710166--------0158053201200210");
    EXPECT_EQ(program.TrafficTable.TrafficCount, 0);
    program.StationConnected = 0;
    Hear("N0CALL>APRS:hello");
    EXPECT_EQ(program.TrafficTable.TrafficCount, 1);
}

// The two raw weather formats go on to the weather parser; the sender is counted either way.
TEST_F(PacketMonitorTest, RawWeatherLinesAreCountedAndHandedOn) {
    Hear("MB7DS>APRS,TCPIP*,qAC,APRSUK2:!!00000066013D000028710166--------0158053201200210");
    Hear("W1AAA>APRS:*0A1B2C3D4E5F6A7B8C9 extra");
    Hear("W2BBB>APRS:hi:*0:!!0");
    EXPECT_EQ(program.TrafficTable.TrafficCount, 3);
    EXPECT_EQ(Find("MB7DS")->PacketCount, 1);
    EXPECT_EQ(Find("TCPIP"), nullptr);
    EXPECT_EQ(Find("W2BBB")->PacketCount, 1);
}

// The parser counts an accepted report in the sender's entry, which exists by then.
// The line handler counts the sender before the weather parser counts its report.
TEST_F(PacketMonitorTest, RawWeatherReportIsCountedOnTheSendersFirstPacket) {
    for (const char* line :
         {"MB7DS>APRS,TCPIP*,qAC,APRSUK2:!!00000066013D000028710166--------0158053201200210",
          "W1AAA>APRS:*0A1B2C3D4E5F6A7B8C9"}) {
        Hear(line);
        ParseWeatherReport(program, ParseTncLine(std::string(line) + "\r"));
    }
    EXPECT_EQ(Find("MB7DS")->WxReportCount, 1);
    EXPECT_EQ(Find("W1AAA")->WxReportCount, 1);
    EXPECT_EQ(Find("TCPIP"), nullptr);
}

std::vector<std::string> RealPackets() { return RealPacketFile("aprs-real.txt"); }

// Real traffic, most of it in formats nobody here parses: every line is taken without a fault
// and only well-formed senders and marked digipeaters are counted.
TEST_F(PacketMonitorTest, RealTrafficIsCountedWithoutFaultsOrFalseCounts) {
    const std::vector<std::string> lines = RealPackets();
    VTL_NEED_REAL_PACKETS(lines);
    ASSERT_EQ(lines.size(), 223u);
    // Emptied every 40 lines so that no station is replaced; the totals are kept aside.
    std::map<std::string, TrafficEntry> heard;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        EXPECT_NO_THROW(Hear(lines[n])) << "line " << n + 1 << ": " << lines[n];
        if ((n + 1) % 40 != 0 && n + 1 != lines.size()) continue;
        const TrafficTableData& table = program.TrafficTable;
        for (int i = 1; i <= table.TrafficCount; ++i) {
            const TrafficEntry& entry = table.entries[i];
            TrafficEntry& total = heard[entry.Call];
            total.PacketCount += entry.PacketCount;
            total.HeardMark = std::max(total.HeardMark, entry.HeardMark);
        }
        ClearTrafficTable(program);
    }
    for (const auto& [call, entry] : heard) {
        EXPECT_TRUE(call[0] >= 'A' && call[0] <= 'Z') << call;
        EXPECT_LE(call.size(), 9u) << call;
        EXPECT_EQ(call.find('*'), std::string::npos) << call;
    }
    auto packets = [&](const std::string& call) {
        return heard.contains(call) ? heard[call].PacketCount : 0;
    };
    EXPECT_EQ(packets("OH2RDP-1"), 8);
    EXPECT_EQ(heard["OH2RDP-1"].HeardMark, 1);
    EXPECT_EQ(packets("OH2RDG"), 9);
    EXPECT_EQ(heard["OH2RDG"].HeardMark, 0);
    // 30 lines name TCPIP* as the relay: an alias, no station heard.
    EXPECT_EQ(packets("TCPIP"), 0);
    EXPECT_EQ(packets("N8VIM"), 4);
    EXPECT_EQ(packets("AB1OC-10"), 3);  // two relays and one packet of its own
    EXPECT_EQ(packets("W1MRA"), 1);
    EXPECT_EQ(packets("WB2OSZ-5"), 8);
    EXPECT_EQ(packets("DIGI1"), 0);  // relay names that no station's call can be
    EXPECT_EQ(packets("DIGI4"), 0);
    EXPECT_EQ(packets("KJ4ERJ-AL"), 1);
    EXPECT_EQ(packets("W4GR"), 1);
    EXPECT_EQ(heard["OH7LZB-11"].HeardMark, 0) << "its GPS sentence came through W4GR";
    for (const char* call : {"n1otx", "n2cma", "2E0TOY", "A", "C", "X", "A>B"}) {
        EXPECT_FALSE(heard.contains(call)) << call;
    }
}

}  // namespace
}  // namespace vtl::test
