/*
 * Checks the text reports on the current weather, yesterday and the long-term records, and the
 * merge of LONG.VTL into those records. A test builds a rig with a fresh station directory, sets
 * weather fields in the program or writes a data file there, then compares the lines or fields
 * that result. The reports do more than read: they take in files from the directory and can change
 * the program's data, so several tests also look at the state left behind. Rigs are local to a
 * test, so no file or record carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordsRig.h"
#include "records/LongTermFile.h"
#include "records/RemoteReports.h"
#include "support/Errors.h"
#include "support/StationSamples.h"

namespace vtl {
namespace {

using test::RecordsRig;
using test::RecordText;
using test::UtcTime;
using Lines = std::vector<std::string>;

// The sample winter afternoon (12-31-1997 14:05, rain today 25 hundredths) with a mean wind,
// its chill, a humidity and today's highs and lows.
struct ReportRig : RecordsRig {
    // The sample weather goes in first and the assignments below adjust it. Moved above the call,
    // they could be overwritten by the sample.
    ReportRig() : RecordsRig(test::WinterAfternoon(), test::WinterAfternoonRecord()) {
        test::PutWinterAfternoonWeather(program);
        CurrentWeatherData& now = program.CurrentWeather;
        now.WindSpeed = 6.2f;
        now.WindChill = 41;
        now.Humidity = 65.0f;
        now.DewPoint = 34.1f;
        DailyExtremesData& today = program.DailyExtremes;
        today.HighTemp = 52.1f;
        today.HighTempTime = "13:10";
        today.LowTemp = 38.0f;
        today.LowTempTime = "06:45";
        // The raw wind counts tenths of a km/h, so 408 is 40.8 km/h, and 408 x 0.06214 = 25.35
        // mph, shown as 25.3.
        today.HighWindRaw = 408;  // 25.3 mph
        today.HighWindDirection = "WNW";
        today.HighWindTime = "11:20";
    }
};

TEST(ReportCurrentWeather, SampleAfternoonLineForLine) {
    ReportRig rig;
    // The totals are hundredths of an inch without today's rain. The report adds today's 25, so
    // the month shows (120 + 25) / 100 = 1.45 and the year (900 + 25) / 100 = 9.25.
    rig.dir.Write("YTD.DAT", "120\r\n900\r\n");
    EXPECT_EQ(ReportCurrentWeather(rig.program),
              (Lines{"12-31-1997            14:05", "      TEMP  45.2 F   (Chill   41)",
                     "        HI  52.1      13:10", "        LO  38.0      06:45",
                     "WIND    NW  12.4 MPH", "  HI   WNW  25.3 MPH  11:20",
                     "    HUMID.  65.0 %", "  DEWPOINT  34.1 ", " BAROMETER  29.92",
                     "RAIN TODAY   0.25", "     MONTH   1.45", "      YEAR   9.25",
                     "Ventrolo Ver Q75.5 "}));
    // Today's rain is added for display only. If the sum were stored, another report would count
    // the same rain twice.
    EXPECT_EQ(rig.program.RainAccumulation.MonthTotal, 120);
    EXPECT_EQ(rig.program.CurrentWeather.RainToday, 25);
}

TEST(ReportCurrentWeather, OptionalLinesFollowTheirConditions) {
    // No YTD.DAT is written here, so the MONTH and YEAR lines drop out along with the ones
    // switched off below.
    ReportRig rig;
    CurrentWeatherData& now = rig.program.CurrentWeather;
    // The rig still holds a chill of 41; it is the outdoor temperature that keeps it off the line.
    now.OutdoorTemp = 55.0f;  // warm: no chill
    now.Humidity = 0;         // no humidity, no dew point
    now.Barometer = 0;        // no pressure
    rig.program.RainAccumulation.RainThisHour = 7;
    rig.program.DailyExtremes.HighWindDirection = "N";
    Lines lines = ReportCurrentWeather(rig.program);
    EXPECT_EQ(lines, (Lines{"12-31-1997            14:05", "      TEMP  55.0 F ",
                            "        HI  52.1      13:10", "        LO  38.0      06:45",
                            "WIND    NW  12.4 MPH", "  HI    N   25.3 MPH  11:20",
                            "RAIN TODAY   0.25", " THIS HOUR   0.07 ", "Ventrolo Ver Q75.5 "}));
    // The direction is padded in the program's own data, not just in the printed line: one letter
    // gets a blank on either side to fill three columns.
    EXPECT_EQ(rig.program.DailyExtremes.HighWindDirection, " N ");

    // Without any direction yet, asking again keeps the line as it was.
    rig.program.DailyExtremes.HighWindDirection = "";
    // Index 5 is the high wind line. The first call turns the empty direction into three blanks,
    // and the second must print the same line from that padded value.
    std::string first = ReportCurrentWeather(rig.program)[5];
    EXPECT_EQ(first, "  HI        25.3 MPH  11:20");
    EXPECT_EQ(ReportCurrentWeather(rig.program)[5], first);
    EXPECT_EQ(rig.program.DailyExtremes.HighWindDirection, "   ");
}

TEST(ReportCurrentWeather, MetricSwitchChangesOnlyDewPointAndPressure) {
    ReportRig rig;
    rig.program.config.KphDisplay = "Y";
    Lines lines = ReportCurrentWeather(rig.program);
    // Eleven lines instead of the full sample's thirteen, because without YTD.DAT the month and
    // year are left out. The indexes below depend on this.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[1], "      TEMP  45.2 F   (Chill   41)");
    // 34.1 F becomes (34.1 - 32) x 5 / 9 = 1.17 C, shown as 1.2, while the outdoor temperature
    // above stays in Fahrenheit.
    EXPECT_EQ(lines[7], "  DEWPOINT   1.2 ");
    EXPECT_EQ(lines[8], " BAROMETER  1013.20");
}

// A unit setting and the complete report it must produce from the same stored extremes.
struct YesterdayCase {
    const char* units;
    Lines expected;
};

class ReportYesterdayUnits : public ::testing::TestWithParam<YesterdayCase> {};

TEST_P(ReportYesterdayUnits, LineForLine) {
    RecordsRig rig(UtcTime(1997, 12, 31, 14, 5, 0));
    rig.program.config.KphDisplay = GetParam().units;
    YesterdayExtremesData& y = rig.program.YesterdayExtremes;
    y.HighTemp = 50.0f;
    // Stored with seconds but printed as 14:30, so the report has to cut the time to hours and
    // minutes.
    y.HighTempTime = "14:30:00";
    y.LowTemp = 32.0f;
    y.LowTempTime = "05:15";
    // 250 is 25.0 km/h, or 250 x 0.06214 = 15.5 mph.
    y.HighWindRaw = 250;
    y.HighWindDirection = "SW";
    y.HighWindTime = "16:45";
    y.Rain = 112;
    EXPECT_EQ(ReportYesterday(rig.program), GetParam().expected);
    // Three columns, like every other direction ("WNW", " N ").
    EXPECT_EQ(y.HighWindDirection, " SW");
}

INSTANTIATE_TEST_SUITE_P(
    Units, ReportYesterdayUnits,
    ::testing::Values(
        YesterdayCase{"N",
                      {"Yesterday's weather...", " ", "   HI Temp   50.0 F        14:30",
                       "   LO Temp   32.0 F        05:15", "Hi Wind   SW  15.5 MPH  16:45",
                       "   RAIN       1.12", "Ventrolo Ver Q75.5 "}},
        YesterdayCase{"Y",
                      {"Yesterday's weather...", " ", "   HI Temp   10.0 C        14:30",
                       "   LO Temp    0.0 C        05:15", "Hi Wind  SW  25.0 KPH  16:45",
                       "   RAIN       1.12", "Ventrolo Ver Q75.5 "}}));

// The station's all-time records: 98.6 F on 07/04/1996, -4.0 F, 40.1 mph, 30.81 / 28.95 inHg.
struct LongTermRig : RecordsRig {
    LongTermRig() : RecordsRig(UtcTime(1997, 12, 31, 14, 5, 0)) {
        // The pressure records are printed only while the current reading is not zero, so the rig
        // needs a reading here even though no line shows it.
        program.CurrentWeather.Barometer = 29.92f;
        LongTermRecordsData& r = program.LongTermRecords;
        r.HighTemp = 98.6f;
        r.HighTempTime = "14:30";
        r.HighTempDate = "07/04/1996";
        r.LowTemp = -4.0f;
        r.LowTempTime = "06:10";
        r.LowTempDate = "01/19/1997";
        r.HighWindRaw = 646;  // 40.1 mph
        r.HighWindDirection = "NW";
        r.HighWindTime = "17:05";
        r.HighWindDate = "03/02/1997";
        r.HighBarometer = 30.81f;
        r.HighBarometerTime = "09:00";
        r.HighBarometerDate = "02/11/1997";
        r.LowBarometer = 28.95f;
        r.LowBarometerTime = "22:40";
        r.LowBarometerDate = "11/09/1997";
        r.Rain = 31.5f;
        r.RainDate = "1997";
    }
};

TEST(ReportLongTerm, StationRecordsWithoutLongVtl) {
    LongTermRig rig;
    EXPECT_EQ(ReportLongTerm(rig.program),
              (Lines{"Long Term Hi's/Lo's...", " ",
                     "   HI Temp   98.6 F      14:30   07/04/1996",
                     "   LO Temp   -4.0 F      06:10   01/19/1997",
                     "   Wind  NW  40.1 MPH    17:05   03/02/1997",
                     "   Hi Barom  30.81 inHg  09:00   02/11/1997",
                     "   Lo Barom  28.95 inHg  22:40   11/09/1997",
                     "   Rain      31.50               1997", "Ventrolo Ver Q75.5 "}));
}

TEST(ReportLongTerm, MetricWithoutPressure) {
    LongTermRig rig;
    // "K" selects metric just as "Y" does in the other tests. It gives 98.6 F as 37.0 C, -4.0 F as
    // -20.0 C and raw wind 646 as 64.6 km/h.
    rig.program.config.KphDisplay = "K";
    // A zero reading hides both pressure lines although the records themselves are still filled
    // in.
    rig.program.CurrentWeather.Barometer = 0;
    EXPECT_EQ(ReportLongTerm(rig.program),
              (Lines{"Long Term Hi's/Lo's...", " ",
                     "   HI Temp   37.0 C      14:30   07/04/1996",
                     "   LO Temp  -20.0 C      06:10   01/19/1997",
                     "Hi Wind  NW  64.6 KPH    17:05   03/02/1997",
                     "   Rain      31.50               1997", "Ventrolo Ver Q75.5 "}));
}

TEST(LongTermFile, OnlyBetterRecordsReplaceTheStationsAndRainAlways) {
    LongTermRig rig;
    // Higher temperature and wind and pressure, but neither a lower temperature nor pressure.
    rig.dir.Write("LONG.VTL",
                  "\"Club records\"\r\n101.3,\"15:45\",\"07/21/1991\"\r\n"
                  "-2.0,\"05:00\",\"01/02/1990\"\r\n55.0,\"WNW\",\"03:30\",\"12/15/1992\"\r\n"
                  "31.02,\"08:10\",\"01/30/1989\"\r\n29.10,\"19:00\",\"10/10/1990\"\r\n"
                  "44.25,\"1992\"\r\n");
    // Highs win only when higher and lows only when lower: 101.3 beats 98.6 and 31.02 beats 30.81,
    // but -2.0 does not beat -4.0, nor 29.10 beat 28.95.
    EXPECT_TRUE(ApplyLongTermFile(rig.program));
    const LongTermRecordsData& r = rig.program.LongTermRecords;
    EXPECT_FLOAT_EQ(r.HighTemp, 101.3f);
    // A record's time and date must move with its value, or the report would date the new high
    // with the old day.
    EXPECT_EQ(r.HighTempTime + " " + r.HighTempDate, "15:45 07/21/1991");
    EXPECT_FLOAT_EQ(r.LowTemp, -4.0f);
    EXPECT_EQ(r.LowTempTime + " " + r.LowTempDate, "06:10 01/19/1997");
    // The file gives mph while the program keeps tenths of a km/h: 55.0 / 0.06214 = 885.1. The
    // fraction has to survive, since a rounded 885 would not match.
    EXPECT_FLOAT_EQ(r.HighWindRaw, 55.0f / 0.06214f);
    EXPECT_EQ(r.HighWindDirection + r.HighWindTime + r.HighWindDate, "WNW03:3012/15/1992");
    EXPECT_FLOAT_EQ(r.HighBarometer, 31.02f);
    EXPECT_EQ(r.HighBarometerDate, "01/30/1989");
    EXPECT_FLOAT_EQ(r.LowBarometer, 28.95f);
    EXPECT_EQ(r.LowBarometerDate, "11/09/1997");
    // Rain is taken from the file without any comparison, together with its date.
    EXPECT_FLOAT_EQ(r.Rain, 44.25f);
    EXPECT_EQ(r.RainDate, "1992");
    // Merging again changes nothing, and the file's wind shows as it was written.
    Lines lines = ReportLongTerm(rig.program);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], "   Wind WNW  55.0 MPH    03:30   12/15/1992");
    EXPECT_EQ(lines[7], "   Rain      44.25               1992");
}

TEST(LongTermFile, LowerRecordsAndMergeInTheReport) {
    LongTermRig rig;
    // One field per line, as a user may keep it; only the lows and the rain are records here.
    rig.dir.Write("LONG.VTL",
                  "Title\n90.0\n12:00\n06/01/1990\n-12.5\n07:15\n02/03/1996\n20.0\nS\n"
                  "01:00\n05/05/1995\n30.00\n01:00\n01/01/1990\n28.41\n04:20\n03/13/1993\n"
                  "12.5\n1995\n");
    // Nothing calls ApplyLongTermFile beforehand, so this also shows that the report merges the
    // file itself. The fields stand one to a line and unquoted, in the same order as in the quoted
    // form.
    Lines lines = ReportLongTerm(rig.program);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "   HI Temp   98.6 F      14:30   07/04/1996");
    EXPECT_EQ(lines[3], "   LO Temp  -12.5 F      07:15   02/03/1996");
    EXPECT_EQ(lines[4], "   Wind  NW  40.1 MPH    17:05   03/02/1997");
    EXPECT_EQ(lines[6], "   Lo Barom  28.41 inHg  04:20   03/13/1993");
    // 12.50 replaces the larger 31.50, which shows that the file's rain wins even when it is
    // lower.
    EXPECT_EQ(lines[7], "   Rain      12.50               1995");
}

TEST(LongTermFile, MissingFileChangesNothing) {
    LongTermRig rig;
    // A missing file is a normal case: the result is false and no error is raised.
    EXPECT_FALSE(ApplyLongTermFile(rig.program));
    EXPECT_FLOAT_EQ(rig.program.LongTermRecords.Rain, 31.5f);
}

TEST(LongTermFile, ShortFileRaisesAndLeavesTheRecordsAlone) {
    LongTermRig rig;
    // The file ends after five fields, yet its 120.0 would beat the high of 98.6. The checks below
    // fail if values are stored before the whole file has been read.
    rig.dir.Write("LONG.VTL", "\"Club\",120.0,\"15:45\",\"07/21/1991\",-30.0\r\n");
    EXPECT_EQ(test::RaisedCode([&] { ApplyLongTermFile(rig.program); }), 62);
    EXPECT_FLOAT_EQ(rig.program.LongTermRecords.HighTemp, 98.6f);
    EXPECT_EQ(rig.program.LongTermRecords.HighTempDate, "07/04/1996");
}

}  // namespace
}  // namespace vtl
