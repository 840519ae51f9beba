// The station's weather as decoded from its records: current observations and the station's
// own highs and lows of today, yesterday and all time. All reals are single precision.
#pragma once

#include <array>
#include <string>

namespace vtl {

struct CurrentWeatherData {
    float WindSpeed = 0;                // mph
    std::string WindDirectionPoint;     // " N ", "NNE", ...
    std::string WindDirectionDegrees;   // "360", "023", ...
    float WindGust = 0;                 // mph
    std::string GustDirectionPoint;
    std::string GustDirectionDegrees;   // "360", "023", ...
    float OutdoorTemp = 0;              // degrees F
    float RainToday = 0;                // hundredths of an inch
    float BarometerTenthsMb = 0;
    float Barometer = 0;                // inHg; 0 = not available
    float PressureChange3h = 0;         // inHg
    float Humidity = 0;                 // percent; 0 = not available
    float DewPoint = 0;                 // degrees F
    short WindChill = 0;                // degrees F
};

struct DailyExtremesData {
    float HighTemp = 0, LowTemp = 0, LowChill = 0;
    float HighWindRaw = 0;  // tenths of km/h
    float HighWind = 0;     // mph
    std::string HighWindDirection;
    std::string HighTempTime, LowTempTime, LowChillTime, HighWindTime;
};

struct YesterdayExtremesData {
    float HighTemp = 0, LowTemp = 0;
    float HighWindRaw = 0;
    std::string HighWindDirection;
    float Rain = 0;  // hundredths of an inch
    float LowBarometer = 0, HighBarometer = 0;
    std::string HighTempTime, LowTempTime, HighWindTime, LowBarometerTime, HighBarometerTime;
};

struct LongTermRecordsData {
    float HighTemp = 0, LowTemp = 0;
    float HighWindRaw = 0;
    std::string HighWindDirection;
    float HighBarometer = 0, LowBarometer = 0;
    float Rain = 0;  // inches
    std::string HighTempTime, LowTempTime, HighWindTime, HighBarometerTime, LowBarometerTime;
    std::string HighTempDate, LowTempDate, HighWindDate, HighBarometerDate, LowBarometerDate,
        RainDate;
};

struct RainAccumulationData {
    float PreviousRain = 0;
    std::array<float, 13> HourRing{};  // slots 1-12; slot 0 unused
    int RingSlot = 0;
    float RainThisHour = 0;
    float MonthTotal = 0, YearTotal = 0;
};

struct ChangeTrackingData {
    short ChangeMask = 0;
    std::string LastGustDirectionPoint;
    float LastWindGust = 0, LastOutdoorTemp = 0, LastHumidity = 0, LastBarometer = 0;
};

struct UpdateHistoryData {
    std::array<std::string, 21> Lines;  // slots 1-20, oldest first; slot 0 unused
    int Count = 0;
};

}  // namespace vtl
