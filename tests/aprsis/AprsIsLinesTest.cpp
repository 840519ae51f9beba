// The lines of a session and the plan of the attempts.
#include <gtest/gtest.h>

#include <set>

#include "aprsis/AprsIsLogin.h"
#include "aprsis/AprsIsSchedule.h"

namespace vtl::test {
namespace {

// Characters are dropped, not replaced: CR, LF and 0x03 leave no gap, so "ok" and "X>Y" run
// together. The CR LF pair at the end of both lines is then the only one, which keeps one call to
// one line.
TEST(AprsIsLines, LoginAndReportLinesByteForByte) {
    AprsIsSettings settings;
    settings.call = "N0CALL-13";
    settings.passcode = "23177";
    EXPECT_EQ(AprsIsLoginLine(settings),
              std::string("user N0CALL-13 pass 23177 vers Ventrolo ") + VENTROLO_VERSION + "\r\n");
    // A control character in the comment cannot end the line or start a new one.
    EXPECT_EQ(AprsIsReportLine(settings, "@011200z4512.34N/09345.67W_ ok\r\nX>Y:\x03!"),
              "N0CALL-13>APRS,TCPIP*:@011200z4512.34N/09345.67W_ okX>Y:!\r\n");
}

TEST(AprsIsLines, LogrespParsedIntoItsParts) {
    struct Case {
        std::string line;
        bool isLogresp;
        std::string call, verdict, server;
    } cases[] = {
        {"# logresp N0CALL verified, server T2TEST", true, "N0CALL", "verified", "T2TEST"},
        {"# logresp N0CALL unverified, server T2FINLAND", true, "N0CALL", "unverified",
         "T2FINLAND"},
        {"# logresp N0CALL invalid", true, "N0CALL", "invalid", ""},
        {"# aprsc 2.1.14-g5e22b37", false, "", "", ""},
        {"#logresp N0CALL verified", false, "", "", ""},
        {"N0CALL>APRS:# logresp X verified", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<Logresp> answer = ParseLogresp(c.line);
        ASSERT_EQ(answer.has_value(), c.isLogresp) << c.line;
        // The assertion above has already settled that both sides agree, so this skips only lines
        // that are no login answer and have no parts to read.
        if (!answer) continue;
        EXPECT_EQ(answer->call, c.call);
        EXPECT_EQ(answer->verdict, c.verdict);
        EXPECT_EQ(answer->server, c.server);
    }
}

TEST(AprsIsSchedule, SpreadWithinTheFirstMinutesOfTheNextInterval) {
    std::mt19937 random(1);
    const std::int64_t day = 1798848000;  // 2027-01-01 00:00:00 UTC
    std::set<std::int64_t> seconds;
    for (int i = 0; i < 200; ++i) {
        // Here it is 12:03:07, so the next ten-minute interval starts at 12:10:00, and a spread of
        // 180 s ends before 12:13:00.
        const std::int64_t at = NextAprsIsAttempt(10, 0, day + 12 * 3600 + 3 * 60 + 7, random);
        ASSERT_GE(at, day + 12 * 3600 + 10 * 60);
        ASSERT_LT(at, day + 12 * 3600 + 13 * 60);
        seconds.insert(at);
    }
    // There are 200 draws for 180 whole seconds, so repeats are certain and the count of different
    // seconds has to stay below 200.
    EXPECT_GT(seconds.size(), 100u);  // not all on one second
    // Five minutes: the spread stays within the first half of the interval.
    EXPECT_EQ(AprsIsSpreadSeconds(5), 150);
    // Half of 60 minutes would be 1800 s, so the limit of 180 s applies.
    EXPECT_EQ(AprsIsSpreadSeconds(60), 180);
    // An interval that does not divide the day starts again at midnight.
    const std::int64_t late = NextAprsIsAttempt(7, 0, day + 86400 - 60, random);
    // From midnight, seven-minute intervals reach 23:55 and would next start at 00:02; the call at
    // 23:59 must get 00:00 as its interval start.
    EXPECT_GE(late, day + 86400);
    EXPECT_LT(late, day + 86400 + 210);
}

TEST(AprsIsSchedule, BackOffDoublesUpToAnHour) {
    struct Case {
        int interval;
        int failures;
        int intervals;
    } cases[] = {{10, 0, 1}, {10, 1, 1}, {10, 2, 2}, {10, 3, 4}, {10, 4, 6}, {10, 50, 6},
                 {5, 5, 12}, {5, 9, 12}, {60, 5, 1}, {25, 3, 2}};
    // The first failure waits one interval and each further one doubles that, up to the whole
    // intervals in an hour. At 10 minutes that gives 1, 2, 4, then 6 in place of 8; at 25 minutes
    // only 2 fit, so the third failure gives 2 and not 4.
    for (const Case& c : cases)
        EXPECT_EQ(AprsIsBackOffIntervals(c.interval, c.failures), c.intervals)
            << c.interval << " min, " << c.failures << " failures";
    std::mt19937 random(7);
    const std::int64_t day = 1798848000;
    // Three failures mean four intervals: from 01:01 the starts are 01:10, 01:20, 01:30 and 01:40,
    // and the spread is added to the last.
    const std::int64_t at = NextAprsIsAttempt(10, 3, day + 3600 + 60, random);
    EXPECT_GE(at, day + 3600 + 40 * 60);
    EXPECT_LT(at, day + 3600 + 43 * 60);
}

}  // namespace
}  // namespace vtl::test
