// A station directory as the program leaves it, built with the program's own record writers:
// from 01-30-1998 10:00 to 02-02-1998 14:00, a header record at the start, at each midnight and
// after the stop from 02-02 02:00 to 04:30, an update record every five minutes; the January
// log renamed 0198.LOG at the month end; a damaged record in 0198.LOG just before a header and
// a truncated record at the end of WX.LOG; WX.HST and YTD.DAT. Every value it writes is kept in
// `written`, the truth the tests check the pages against.
#pragma once

#include <string>
#include <vector>

#include "records/LogFields.h"
#include "station/RecordDecoding.h"
#include "records/LogFiles.h"
#include "support/RecordText.h"
#include "support/TempDir.h"
#include "util/CivilDays.h"
#include "util/File.h"

namespace vtl::test {

struct WrittenSample {
    long long when;  // civil seconds, the time the reader gives the record
    int outdoorF, gustKmh, sector, humidity, rainToday;
    bool pressureMissing;
    int pressureHundredths;
};

struct ReportFixture {
    static constexpr long Day = 86400;
    static long long At(int month, int day, int hour, int minute) {
        return DaysSinceEpoch(1998, month, day) * static_cast<long long>(Day) + hour * 3600 + minute * 60;
    }

    // A known rise and fall: 30 F at 06:00 up to 50 F at 18:00 and down again, one degree per
    // 36 minutes.
    static int TemperatureAt(long long t) {
        int m = static_cast<int>(t % Day / 60);
        int x = (m - 360 + 1440) % 1440;
        return x <= 720 ? 30 + x / 36 : 30 + (1440 - x) / 36;
    }
    // Rain: 2 hundredths per record on 02-01 20:00-21:55, 1 per record on 02-02 09:00-09:55 and
    // on 01-31 12:00-13:55.
    static int RainStep(long long t) {
        if (t >= At(2, 1, 20, 0) && t < At(2, 1, 22, 0)) return 2;
        if (t >= At(2, 2, 9, 0) && t < At(2, 2, 10, 0)) return 1;
        if (t >= At(1, 31, 12, 0) && t < At(1, 31, 14, 0)) return 1;
        return 0;
    }
    static bool PressureMissing(long long t) { return t >= At(2, 1, 16, 0) && t < At(2, 1, 17, 0); }

    ReportFixture() {
        std::string january, february;
        long long start = At(1, 30, 10, 0), end = At(2, 2, 14, 0);
        long long stopFrom = At(2, 2, 2, 0), stopTo = At(2, 2, 4, 30);
        int rain = 0;
        for (long long t = start; t <= end; t += 300) {
            if (t > stopFrom && t < stopTo) continue;
            bool header = t == start || t % Day == 0 || t == stopTo;
            if (t % Day == 0) rain = 0;  // the station clears its count; the midnight rule logs 0
            rain += RainStep(t);
            WrittenSample s{t, TemperatureAt(t), 10 + static_cast<int>(t / 300 % 20),
                            DirectionSector(static_cast<int>(t / 300 % 16) * 16 + 4), 90 - (TemperatureAt(t) - 30), rain,
                            PressureMissing(t), 2950 + static_cast<int>(t / 3600 % 24)};
            RecordText r;
            r.Field(stationpos::OutdoorTemp, s.outdoorF * 10)
                .Field(stationpos::IndoorTemp, 680)
                .Field(stationpos::GustSpeed, s.gustKmh * 10)
                .Byte(stationpos::GustDirection, static_cast<int>(t / 300 % 16) * 16 + 4)
                .Field(stationpos::RainToday, s.rainToday)
                .Field(stationpos::Humidity, s.humidity * 10);
            // The pressure field is tenths of a millibar; the log turns it into inHg x 100.
            if (s.pressureMissing) {
                r.Chars(stationpos::Pressure, "----");
            } else {
                r.Field(stationpos::Pressure, static_cast<int>(s.pressureHundredths * 3.38639 + 0.5));
            }
            std::string& log = t < At(2, 1, 0, 0) ? january : february;
            if (header) {
                if (t == At(1, 31, 0, 0)) log += '\xFA';  // a damaged byte before that day's header
                log += LogHeaderBytes(ReadingOfRecord(r), LocalTimeOfCivilSeconds(t));
            } else {
                log += LogUpdateBytes(ReadingOfRecord(r), logbit::All);
            }
            written.push_back(s);
        }
        // A record cut short, as a power failure leaves it.
        february += LogHeaderBytes(ReadingOfRecord(RecordText()),
                                   LocalTimeOfCivilSeconds(end + 300)).substr(0, 7);
        dir.Write("0198.LOG", january);
        dir.Write("WX.LOG", february);
        dir.Write("WX.HST", RecordLine({"01-30-1998", 12.4f, "15:10", "WNW", 49.9f, "17:55", 36.0f,
                                        "10:00", 0.0f}) +
                                RecordLine({"01-31-1998", 25.3f, "14:05", " NW", 50.0f, "18:00",
                                            30.0f, "06:00", 0.24f}) +
                                "\"02-01-1998\",garbage\r\n" +
                                RecordLine({"02-01-1998", 18.0f, "20:30", "SSE", 50.0f, "18:00",
                                            30.0f, "06:00", 0.48f}));
        dir.Write("YTD.DAT", " 120 \r\n 900 \r\n");
    }

    std::vector<WrittenSample> Between(long long from, long long to) const {
        std::vector<WrittenSample> out;
        for (const WrittenSample& s : written)
            if (s.when >= from && s.when <= to) out.push_back(s);
        return out;
    }

    TempDir dir;
    std::vector<WrittenSample> written;
};

}  // namespace vtl::test
