// The station records the log tests keep: one with the weather most tests log, and one with a
// value in every field the log reads.
#pragma once

#include "records/LogFields.h"
#include "support/RecordText.h"

namespace vtl::test {

inline RecordText Weather(int rainToday = 35) {
    RecordText r;
    r.Field(logpos::RainToday, rainToday)
        .Byte(logpos::GustDirection, 200)
        .Field(logpos::Gust, 253)
        .Field(logpos::OutdoorTemp, 719)
        .Field(logpos::Pressure, 10118)
        .Field(logpos::Humidity, 555);
    return r;
}

inline RecordText TypicalRecord() {
    RecordText r;
    r.Field(logpos::LongTermRain, 1234)  // 210, 4
        .Field(logpos::RainToday, 35)
        .Byte(logpos::GustDirection, 200)     // sector 12
        .Field(logpos::Gust, 253)             // 25.3 km/h -> 25
        .Field(logpos::OutdoorTemp, 719)      // 71.9 F: 71 down, 72 to the nearest
        .Field(logpos::IndoorTemp, -5)        // -0.5 F: -1 down, 0 to the nearest (even)
        .Field(logpos::Pressure, 10118)       // 2988 hundredths: 172, 11
        .Field(logpos::Humidity, 555)         // 55.5 -> 56
        .Field(logpos::SecondHumidity, 545);  // 54.5 -> 54
    return r;
}

}  // namespace vtl::test
