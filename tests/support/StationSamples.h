// The sample station records and the sample weather the tests share, built through the
// record's named layout.
#pragma once

#include "platform/Platform.h"
#include "program/Program.h"
#include "station/StationRecordLayout.h"
#include "support/RecordText.h"
#include "support/UtcTime.h"

namespace vtl::test {

// A plausible record with a value in every current field, the wind and the gust from different
// points, and the three high-wind directions.
inline RecordText CurrentSampleRecord() {
    return RecordText()
        .Field(stationpos::WindSpeed, 100)         // 6.2 mph
        .Byte(stationpos::WindDirection, 0xE9)     // NNW
        .Field(stationpos::GustSpeed, 201)         // 12.4 mph
        .Byte(stationpos::GustDirection, 0x40)     // E
        .Field(stationpos::OutdoorTemp, 382)       // 38.2 F
        .Field(stationpos::RainToday, 12)
        .Field(stationpos::Pressure, 10118)        // 29.88 inHg
        .Field(stationpos::PressureChange3h, -10)  // -0.03 inHg
        .Field(stationpos::Humidity, 650)          // 65.0 %
        .Field(stationpos::DewPoint, 274)          // 27.4 F
        .Byte(stationpos::YesterdayHighWindDirection, 0x10)  // NNE
        .Byte(stationpos::TodayHighWindDirection, 0x20)      // NE
        .Byte(stationpos::AllTimeHighWindDirection, 0x90);   // SSW
}

// A value in every field the log reads, each one where a wrong rounding would show.
inline RecordText SampleRecord() {
    RecordText r;
    r.Field(stationpos::AllTimeRain, 1234)  // 210, 4
        .Field(stationpos::RainToday, 35)
        .Byte(stationpos::GustDirection, 200)      // sector 12
        .Field(stationpos::GustSpeed, 253)         // 25.3 km/h -> 25
        .Field(stationpos::OutdoorTemp, 719)       // 71.9 F: 71 down, 72 to the nearest
        .Field(stationpos::IndoorTemp, -5)         // -0.5 F: -1 down, 0 to the nearest (even)
        .Field(stationpos::Pressure, 10118)        // 2988 hundredths: 172, 11
        .Field(stationpos::Humidity, 555)          // 55.5 -> 56
        .Field(stationpos::IndoorHumidity, 545);   // 54.5 -> 54
    return r;
}

// A winter afternoon: the time, the station's record (rain today 25 hundredths, indoor 71.2 F,
// the station's clock at 13:45) and the weather the reports and the remote commands show.
inline WallTime WinterAfternoon() { return UtcTime(1997, 12, 31, 14, 5, 0); }

inline RecordText WinterAfternoonRecord() {
    return RecordText()
        .Field(stationpos::RainToday, 25)
        .Field(stationpos::IndoorTemp, 712)
        .Field(stationpos::Clock, 825);
}

inline void PutWinterAfternoonWeather(Program& program) {
    CurrentWeatherData& now = program.CurrentWeather;
    now.OutdoorTemp = 45.2f;
    now.WindDirectionPoint = " NW";
    now.WindGust = 12.4f;
    now.Barometer = 29.92f;
    now.BarometerTenthsMb = 10132;
    now.PressureChange3h = -0.06f;
    YesterdayExtremesData& y = program.YesterdayExtremes;
    y.HighBarometer = 30.12f;
    y.HighBarometerTime = "09:40";
    y.LowBarometer = 29.87f;
    y.LowBarometerTime = "23:10";
}

}  // namespace vtl::test
