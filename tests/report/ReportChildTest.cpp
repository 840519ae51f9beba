/*
 * Checks how the program runs the report generator as a background child: the command line it
 * gets, and that a second one is not started while the first runs. A request made meanwhile only
 * marks a further run as pending; CheckReportChild notices the end of a child, records its status
 * and starts the pending run. The simulated platform lists the starts and lets a test decide when
 * a child ends.
 */
#include <gtest/gtest.h>

#include "program/Program.h"
#include "platform/SimPlatform.h"
#include "report/ReportChild.h"
#include "support/ProgramRig.h"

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
    const auto& first = sim.BackgroundStarts()[0];
    EXPECT_EQ(std::vector<std::string>(first.argv.begin() + 1, first.argv.end()),
              (std::vector<std::string>{"--dir", "/station", "--out", "/pages", "--units", "metric"}));
    EXPECT_EQ(first.outputPath, "/pages/ventrolo-report.log");

    // Two updates while it runs: no second child, one run to follow.
    RequestReportPages(program);
    RequestReportPages(program);
    CheckReportChild(program);
    EXPECT_EQ(sim.BackgroundStarts().size(), 1u);

    // A non-zero status is kept in lastStatus and does not stop the pending run from starting.
    sim.EndBackground(first.id, 2);
    CheckReportChild(program);
    ASSERT_EQ(sim.BackgroundStarts().size(), 2u);
    EXPECT_EQ(program.reportPages.lastStatus, 2);

    sim.EndBackground(sim.BackgroundStarts()[1].id, 0);
    CheckReportChild(program);
    CheckReportChild(program);
    EXPECT_EQ(sim.BackgroundStarts().size(), 2u) << "nothing waited for it";
    EXPECT_EQ(program.reportPages.child, 0);
}

TEST(ReportChild, TheProgramStartsItAfterStartUpAndNeverTwiceAtOnce) {
    test::ProgramRig rig(test::UtcTime(2026, 3, 2, 10, 1, 0));
    std::string pages = rig.dir.File("pages");
    // 40 simulated minutes: start-up and eight updates, the first child never ends.
    EXPECT_EQ(rig.Run({"--report", pages}, 40 * 60), -1);
    EXPECT_TRUE(std::filesystem::is_directory(pages));
    ASSERT_EQ(rig.sim.BackgroundStarts().size(), 1u);
    // Later updates asked again while the first child ran, so a run still waits although just one
    // was started.
    EXPECT_TRUE(rig.program.reportPages.pending);
    // argv[0] is the program and argv[1] is --dir, so index 2 holds the station directory.
    EXPECT_EQ(rig.sim.BackgroundStarts()[0].argv.at(2), rig.dir.Path());

    test::ProgramRig off(test::UtcTime(2026, 3, 2, 10, 1, 0));
    EXPECT_EQ(off.Run({}, 20 * 60), -1);
    EXPECT_TRUE(off.sim.BackgroundStarts().empty());
}

}  // namespace
}  // namespace vtl
