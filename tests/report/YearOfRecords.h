// A year of one-minute records: 366 days of a header record and 1439 update records each, in
// twelve monthly logs and the log in progress, with a year of WX.HST lines. The updates' nominal
// times run five minutes apart, so each day's records reach days past the next header.
#pragma once

#include <cstdio>
#include <string>

#include "records/LogFields.h"
#include "records/LogFiles.h"
#include "station/RecordDecoding.h"
#include "support/RecordText.h"
#include "support/TempDir.h"
#include "util/CivilDays.h"
#include "util/File.h"

namespace vtl::test {

// Returns the number of records written.
inline long WriteYearOfOneMinuteRecords(const TempDir& station) {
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
            RecordText r;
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
    return records;
}

}  // namespace vtl::test
