/*
 * Checks when the program starts the child that writes the report pages, and what it records of
 * the child's end. RequestReportPages asks for a run and CheckReportChild notices an ended child
 * and starts a waiting run; both work on program.reportPages. The simulated platform only lists
 * the starts, and a child runs until the test ends it with a status. So a full round is a request,
 * an end and a check, in that order. The last test drives the same through the whole program.
 */
#include <gtest/gtest.h>

#include "program/Program.h"
#include "platform/SimPlatform.h"
#include "report/ReportChild.h"
#include "support/ProgramRig.h"
#include "support/TempDir.h"
#include "support/UtcTime.h"

namespace vtl {
namespace {

TEST(ReportChild, OneAtATimeAndOneMoreForTheUpdatesThatCameMeanwhile) {
    SimPlatform sim;
    Program program(sim);
    program.paths.stationDir = "/station";
    RequestReportPages(program);
    EXPECT_TRUE(sim.BackgroundStarts().empty()) << "off without an output directory";

    program.reportPages.outDir = "/pages";
    program.reportPages.units = "metric";
    RequestReportPages(program);
    ASSERT_EQ(sim.BackgroundStarts().size(), 1u);
    // Refers to an entry in the simulation's list, so it is last read before the check that adds a
    // second start.
    const auto& first = sim.BackgroundStarts()[0];
    // The first argument, the program itself, is left out of the comparison.
    EXPECT_EQ(std::vector<std::string>(first.argv.begin() + 1, first.argv.end()),
              (std::vector<std::string>{"--dir", "/station", "--out", "/pages", "--units", "metric"}));
    EXPECT_EQ(first.outputPath, "/pages/ventrolo-report.log");

    // Two updates while it runs: no second child, one run to follow.
    RequestReportPages(program);
    RequestReportPages(program);
    CheckReportChild(program);
    EXPECT_EQ(sim.BackgroundStarts().size(), 1u);

    // The end alone changes nothing in the program; the next check takes the status and starts the
    // one waiting run.
    sim.EndBackground(first.id, 2);
    CheckReportChild(program);
    ASSERT_EQ(sim.BackgroundStarts().size(), 2u);
    EXPECT_EQ(program.reportPages.lastStatus, 2);

    sim.EndBackground(sim.BackgroundStarts()[1].id, 0);
    CheckReportChild(program);
    // The second check would start another run if the request were still marked as waiting.
    CheckReportChild(program);
    EXPECT_EQ(sim.BackgroundStarts().size(), 2u) << "nothing waited for it";
    EXPECT_EQ(program.reportPages.child, 0);
}

// A failed run says why in its own log, maybe on the same full disk: WX.ERR gets one line for a
// row of failures, and row 24 shows it until a run succeeds.
TEST(ReportChild, FailedRunsAreRecordedOnceAndShownUntilOneSucceeds) {
    SimPlatform sim(test::UtcTime(2026, 3, 2, 10, 1, 0));
    Program program(sim);
    test::TempDir dir;
    program.paths.stationDir = dir.Path();
    program.reportPages.outDir = dir.File("pages");
    // One whole round with the given exit status. It returns the eight characters of row 24 from
    // offset 35, the width of "PAGE ERR", which a success turns to blanks.
    const auto run = [&](int status) {
        RequestReportPages(program);
        sim.EndBackground(sim.BackgroundStarts().back().id, status);
        CheckReportChild(program);
        return sim.ScreenRow(24).substr(35, 8);
    };
    EXPECT_EQ(run(1), "PAGE ERR");
    EXPECT_EQ(run(1), "PAGE ERR");
    const std::string wxErr = dir.Read("WX.ERR");
    EXPECT_TRUE(wxErr.starts_with("report pages failed (exit status 1, see " + dir.File("pages") +
                                  "/ventrolo-report.log) 03-02-2026 10:01:00\r\n"))
        << wxErr;
    // The only line feed is the last character, so the file holds a single line.
    EXPECT_EQ(wxErr.find("\n"), wxErr.size() - 1) << "one line for the two failures";
    EXPECT_EQ(run(0), std::string(8, ' '));
    EXPECT_EQ(run(137), "PAGE ERR");
    EXPECT_TRUE(dir.Read("WX.ERR").ends_with(" 10:01:00\r\n"));
    // The second line differs in length only by its status: 137 has two digits more than 1, hence
    // the 2.
    EXPECT_EQ(dir.Read("WX.ERR").size(), 2 * wxErr.size() + 2) << "a new failure after a success";
}

TEST(ReportChild, TheProgramStartsItAfterStartUpAndNeverTwiceAtOnce) {
    test::ProgramRig rig(test::UtcTime(2026, 3, 2, 10, 1, 0));
    std::string pages = rig.dir.File("pages");
    // 40 simulated minutes: start-up and eight updates, the first child never ends.
    EXPECT_EQ(rig.Run({"--report", pages}, 40 * 60), -1);
    // The simulated child writes nothing, so the program itself must have made the directory.
    EXPECT_TRUE(std::filesystem::is_directory(pages));
    ASSERT_EQ(rig.sim.BackgroundStarts().size(), 1u);
    // The later updates left one request waiting behind the child that never ends.
    EXPECT_TRUE(rig.program.reportPages.pending);
    // Arguments 0 and 1 are the program and --dir, so 2 is the station directory.
    EXPECT_EQ(rig.sim.BackgroundStarts()[0].argv.at(2), rig.dir.Path());

    test::ProgramRig off(test::UtcTime(2026, 3, 2, 10, 1, 0));
    EXPECT_EQ(off.Run({}, 20 * 60), -1);
    EXPECT_TRUE(off.sim.BackgroundStarts().empty());
}

}  // namespace
}  // namespace vtl
