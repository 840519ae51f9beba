// A year of one-minute records: 366 days of a header record and 1439 update records each,
// in twelve monthly logs and the log in progress, with a year of WX.HST lines.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "records/LogFields.h"
#include "station/RecordDecoding.h"
#include "records/LogFiles.h"
#include "report/WriteReport.h"
#include "support/RecordText.h"
#include "support/TempDir.h"
#include "util/CivilDays.h"
#include "util/File.h"

namespace vtl {
namespace {

TEST(ReportTiming, AYearOfOneMinuteRecords) {
    test::TempDir station, out;
    std::string log, hst;
    long first = DaysSinceEpoch(2025, 3, 1);
    int month = 3, year = 2025;
    long records = 0;
    for (long day = first; day < first + 366; ++day) {
        LocalTime date = LocalTimeOfDayCount(day, 0);
        if (date.month != month) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d%02d.LOG", month, year % 100);
            station.Write(name, log);
            log.clear();
            month = date.month;
            year = date.year;
        }
        for (int minute = 0; minute < 1440; ++minute) {
            test::RecordText r;
            int t = 300 + (minute < 720 ? minute : 1440 - minute) / 4 + static_cast<int>(day % 30);
            r.Field(stationpos::OutdoorTemp, t * 10)
                .Field(stationpos::GustSpeed, (minute % 37) * 10)
                .Byte(stationpos::GustDirection, minute % 256)
                .Field(stationpos::RainToday, minute / 100)
                .Field(stationpos::Pressure, 10100 + minute % 50)
                .Field(stationpos::Humidity, 500 + minute % 300);
            log += minute == 0 ? LogHeaderBytes(ReadingOfRecord(r), LocalTimeOfDayCount(day, 0))
                               : LogUpdateBytes(ReadingOfRecord(r), minute % 2 ? logbit::All : logbit::Temperatures | logbit::Gust);
            ++records;
        }
        hst += RecordLine({DateText(date), 20.5f, "14:05", " NW", 55.0f, "15:30", 30.2f, "06:10", 0.14f});
    }
    station.Write("WX.LOG", log);
    station.Write("WX.HST", hst);
    station.Write("YTD.DAT", " 120 \r\n 900 \r\n");

    auto start = std::chrono::steady_clock::now();
    ReportResult result = WriteReport(station.Path(), out.Path(), ReportUnits{});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(result.samples, static_cast<std::size_t>(records));
    EXPECT_TRUE(result.notes.empty());
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("a year of %ld one-minute records: %.3f s\n", records, seconds);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(seconds, 1.0);
#endif
}

}  // namespace
}  // namespace vtl
