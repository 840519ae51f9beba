// Each fault does what it says, on the records it says, and leaves the others whole.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "station/StationRecordLayout.h"
#include "tests/sim/SimTestSupport.h"

namespace vtl {
namespace {

using namespace test;

// Sends short runs of records through a station simulator with faults switched on, and checks
// which records come out damaged and how. Send builds a fresh simulator from the given faults and
// collects one string per record; IsWholeRecord is the yardstick for an undamaged one. Where a
// fault comes at intervals or starts late, the tests also look at the records it must spare. The
// seed is the same throughout, so a run can be repeated.
class StationFaultsTest : public ::testing::Test {
protected:
    void SetUp() override { UseUtc(); }

    // The clock moves 1.9 s per record, just over the 454 / 240 = 1.89 s that a line takes at 2400
    // baud.
    static std::vector<std::string> Send(const StationFaultOptions& faults, int count) {
        StationSimOptions options = Seeded(8);
        options.faults = faults;
        double start = Wall(2024, 6, 1, 12, 0);
        StationSimulator station(std::move(options), {0.0, start});
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(station.NextTransmission(start + 1.9 * i));
        return out;
    }

    static bool IsWholeRecord(const std::string& text) {
        // find gives the first CR LF, so a line break too early in the text fails here just as a
        // missing one does.
        return text.size() == 454 && text.compare(0, 4, "&CR&") == 0 && text.find("\r\n") == 452;
    }
};

TEST_F(StationFaultsTest, EachDamageHitsEveryNthRecordAfterTheCleanOnes) {
    struct Case {
        const char* name;
        std::function<void(StationFaultOptions&)> enable;
        std::function<bool(const std::string&)> damaged;
    } cases[] = {
        {"garbage", [](StationFaultOptions& f) { f.garbage = true; },
         [](const std::string& t) {
             std::size_t end = t.find("\r\n");
             // Without any CR LF, end is npos and fails the first comparison, so neither substr is
             // reached with it.
             return end < 70 && t.substr(0, end).find("&C") == std::string::npos &&
                    IsWholeRecord(t.substr(end + 2));
         }},
        {"shift", [](StationFaultOptions& f) { f.shift = true; },
         [](const std::string& t) {
             // One character too many behind an intact header, which moves the CR LF from 452 to
             // 453.
             return t.size() == 455 && t.compare(0, 4, "&CR&") == 0 && t.find("\r\n") == 453;
         }},
        {"truncate", [](StationFaultOptions& f) { f.truncate = true; },
         [](const std::string& t) {
             // 7 is the header, the CR LF and at least one character between them; checked first,
             // it also keeps size() - 2 from wrapping.
             return t.size() < 454 && t.size() >= 7 && t.compare(0, 4, "&CR&") == 0 &&
                    t.find("\r\n") == t.size() - 2;
         }},
    };
    for (const Case& c : cases) {
        StationFaultOptions faults;
        c.enable(faults);
        faults.after = 3;
        faults.every = 4;
        std::vector<std::string> sent = Send(faults, 15);
        for (std::size_t i = 0; i < sent.size(); ++i) {
            // With after 3 and every 4, records 3, 7 and 11 of 0 to 14 are due.
            bool due = i >= 3 && (i - 3) % 4 == 0;
            EXPECT_EQ(c.damaged(sent[i]), due) << c.name << " record " << i;
            EXPECT_EQ(IsWholeRecord(sent[i]), !due) << c.name << " record " << i;
        }
    }
}

TEST_F(StationFaultsTest, SeveralDamagesTakeTurns) {
    StationFaultOptions faults;
    faults.garbage = faults.shift = faults.truncate = true;
    // Damage falls on records 0, 2 and 4. The turn passes on with each damaged record, not with
    // each record sent.
    faults.every = 2;
    std::vector<std::string> sent = Send(faults, 6);
    EXPECT_NE(sent[0].find("\r\n&CR&"), std::string::npos);  // garbage first
    EXPECT_EQ(sent[2].size(), 455u);                         // then a shift
    EXPECT_LT(sent[4].size(), 454u);                         // then a cut
    EXPECT_TRUE(IsWholeRecord(sent[1]) && IsWholeRecord(sent[3]) && IsWholeRecord(sent[5]));
}

TEST_F(StationFaultsTest, DroppedCharactersComeAtTheRequestedRate) {
    StationFaultOptions faults;
    faults.dropRate = 0.05;
    std::size_t total = 0;
    int damaged = 0;
    for (const std::string& line : Send(faults, 100)) {
        total += line.size();
        damaged += line.size() != 454;
    }
    // At 5 % a record loses about 23 of its 454 characters. One that loses none is next to
    // impossible (0.95^454 is below 1e-10), hence the high count of damaged lines.
    double lost = 1.0 - static_cast<double>(total) / (100.0 * 454.0);
    EXPECT_GT(lost, 0.03);
    EXPECT_LT(lost, 0.07);
    EXPECT_GT(damaged, 95);
}

TEST_F(StationFaultsTest, OtherModeAndSilenceReplaceTheRecordsAfterTheCleanOnes) {
    StationFaultOptions other;
    other.otherMode = true;
    other.after = 2;
    std::vector<std::string> sent = Send(other, 5);
    EXPECT_TRUE(IsWholeRecord(sent[0]) && IsWholeRecord(sent[1]));
    for (std::size_t i = 2; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].substr(0, 2), "!!");
        EXPECT_EQ(sent[i].find("&C"), std::string::npos);
        EXPECT_EQ(sent[i].size(), 2u + 12 * 4 + 2);
        EXPECT_EQ(sent[i].substr(sent[i].size() - 2), "\r\n");
    }

    StationFaultOptions silent;
    silent.silent = true;
    silent.after = 1;
    sent = Send(silent, 4);
    EXPECT_TRUE(IsWholeRecord(sent[0]));
    // The joined text is empty only if all three are: each call still returns, with nothing to
    // send.
    EXPECT_EQ(sent[1] + sent[2] + sent[3], "");
}

TEST_F(StationFaultsTest, MissingSensorsCanAlsoStartLater) {
    StationFaultOptions faults;
    faults.noHumidity = true;
    faults.after = 1;
    std::vector<std::string> sent = Send(faults, 2);
    EXPECT_NE(FieldText(Framed(sent[0]), stationpos::Humidity), "----");
    EXPECT_EQ(FieldText(Framed(sent[1]), stationpos::Humidity), "----");
}

}  // namespace
}  // namespace vtl
