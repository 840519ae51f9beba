// Where each value sits in a complete record, counted as the program holds the record: the
// line feed of the previous line at position 1, the header "&CR&" at 2-5 and field k
// (k = 1..112) at position 2 + 4k, four upper-case hexadecimal digits ("----": the station has
// no such value). The station's own column of a position is one less. Directions are one byte
// in the last two digits of a field; field 111 holds two (yesterday's and today's high-wind
// direction). The decoder reads the record by these names and the simulator writes it by them.
#pragma once

#include <string_view>

namespace vtl::stationpos {

inline constexpr int Header = 2;
inline constexpr std::string_view HeaderText = "&CR&";
inline constexpr std::string_view HeaderMark = "&C";  // what tells a complete record
inline constexpr int FirstField = 6;
inline constexpr int FieldCount = 112;
inline constexpr int LastPosition = FirstField + FieldCount * 4 - 1;  // 453

// Every value below is ValueDigits long but the directions, which are DirectionDigits long.
inline constexpr int ValueDigits = 4;
inline constexpr int DirectionDigits = 2;
inline constexpr std::string_view MissingValue = "----";
inline constexpr std::string_view MissingDirection = "--";

inline constexpr int WindSpeed = 6;
inline constexpr int WindDirection = 12;
inline constexpr int GustSpeed = 14;
inline constexpr int GustDirection = 20;
inline constexpr int OutdoorTemp = 26;
inline constexpr int RainToday = 30;
inline constexpr int Pressure = 34;
inline constexpr int PressureChange3h = 38;
inline constexpr int IndoorTemp = 50;
inline constexpr int Humidity = 54;
inline constexpr int IndoorHumidity = 58;
inline constexpr int DewPoint = 62;
inline constexpr int Clock = 70;
inline constexpr int TodayLowChill = 74;
inline constexpr int TodayLowChillTime = 78;
inline constexpr int TodayLowTemp = 102;
inline constexpr int TodayLowTempTime = 106;
inline constexpr int YesterdayLowTemp = 110;
inline constexpr int YesterdayLowTempTime = 114;
inline constexpr int AllTimeLowTempDate = 118;
inline constexpr int AllTimeLowTemp = 122;
inline constexpr int AllTimeLowTempTime = 126;
inline constexpr int YesterdayLowPressure = 130;
inline constexpr int YesterdayLowPressureTime = 134;
inline constexpr int AllTimeLowPressureDate = 154;
inline constexpr int AllTimeLowPressure = 158;
inline constexpr int AllTimeLowPressureTime = 162;
inline constexpr int TodayHighWind = 250;
inline constexpr int TodayHighWindTime = 254;
inline constexpr int YesterdayHighWind = 258;
inline constexpr int YesterdayHighWindTime = 262;
inline constexpr int AllTimeHighWindDate = 266;
inline constexpr int AllTimeHighWind = 270;
inline constexpr int AllTimeHighWindTime = 274;
inline constexpr int TodayHighTemp = 278;
inline constexpr int TodayHighTempTime = 282;
inline constexpr int YesterdayHighTemp = 294;
inline constexpr int YesterdayHighTempTime = 298;
inline constexpr int AllTimeHighTempDate = 302;
inline constexpr int AllTimeHighTemp = 306;
inline constexpr int AllTimeHighTempTime = 310;
inline constexpr int YesterdayHighPressure = 314;
inline constexpr int YesterdayHighPressureTime = 318;
inline constexpr int AllTimeHighPressureDate = 330;
inline constexpr int AllTimeHighPressure = 334;
inline constexpr int AllTimeHighPressureTime = 338;
inline constexpr int YesterdayRain = 426;
inline constexpr int AllTimeRainDate = 430;
inline constexpr int AllTimeRain = 434;
inline constexpr int YesterdayHighWindDirection = 446;
inline constexpr int TodayHighWindDirection = 448;
inline constexpr int AllTimeHighWindDirection = 452;

}  // namespace vtl::stationpos
