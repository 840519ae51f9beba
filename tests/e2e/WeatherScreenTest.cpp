// The panel and the update line as they appear on the real screen, from a station at fixed
// values.
#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

TEST_F(E2E, PanelAndUpdateLineShowTheStationsValues) {
    // wind 10.0 km/h, gust 20.0 km/h from NNE, 72.5 F, 10118 tenths of a millibar, 55.3 %,
    // 0.12 in. of rain today, dew point 55.0 F.
    StartProgram(ProgramOptions()
                     .StationSim({"--fixed", "wind=100,winddir=9,gust=200,gustdir=9,temp=725,"
                                             "pressure=10118,humidity=553,rain=12,dewpoint=550"})
                     .WithFakeTime("@2026-12-22 10:04:50"));
    ASSERT_TRUE(WaitForStartup());
    // Row 14: the current values under their headings.
    ASSERT_TRUE(WaitForScreen(" 72.5", 10.0)) << ScreenDump();
    const std::string values = Row(14);
    EXPECT_EQ(Columns(values, 11, 3), "NNE") << ScreenDump();
    EXPECT_NE(values.find("6.2"), std::string::npos) << values;
    EXPECT_NE(values.find("29.88"), std::string::npos) << values;
    EXPECT_NE(values.find("55.3%"), std::string::npos) << values;
    EXPECT_NE(values.find("55.0"), std::string::npos) << values;

    // The aligned update at 10:05:00 prints its line in rows 15-22.
    ASSERT_TRUE(WaitForScreen("10:05:00", 20.0)) << ScreenDump();
    std::string line;
    for (int row = 15; row <= 22; ++row)
        if (Row(row).find("10:05:00") != std::string::npos) line = Row(row);
    EXPECT_EQ(Columns(line, 11, 3), "NNE") << line;
    EXPECT_EQ(Columns(line, 16, 5), " 12.4") << line;
    EXPECT_EQ(Columns(line, 24, 5), " 72.5") << line;
    EXPECT_EQ(Columns(line, 37, 5), "29.88") << line;
    EXPECT_EQ(Columns(line, 45, 6), " 55.3%") << line;
    EXPECT_EQ(Columns(line, 52, 16), "  0.00/ 0.12 in.") << line;
    EXPECT_EQ(Columns(line, 71, 8), "10:05:00") << line;
}

}  // namespace
}  // namespace vtl::e2e
