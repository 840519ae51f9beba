// The station's own APRS weather packet. The classic form: position with a local-time stamp,
// the weather-station symbol, wind, temperature, rain, pressure, humidity, gust, the software
// mark and a comment (BeaconComment.h). The standard form is in StandardWeather.h.
#pragma once

#include <string>

namespace vtl {

struct Program;

// Number fields of the packet.
std::string WindField(float mph);             // whole mph, at least 3 digits: 5 -> "005"
std::string TemperatureField(float degrees);  // 72.4 -> "072", 0.3 -> "000", 0 -> "0", -4.6 -> "-5"
std::string RainField(float hundredths);      // 7 -> "007"; 1000 and more -> "999"
std::string HumidityField(float percent);     // at least 2 digits: 5 -> "05", 100 -> "100"

// The packet for the values now, in the configured format, with the comment above.
std::string ComposeWeatherPacket(Program& program);

// Transmits the packet `lead` seconds from now, composed when it is written to the TNC. Does
// not touch BeaconCycleCount: the callers do. While another beacon waits to go out, that one
// serves.
void SendWeatherBeacon(Program& program, double lead = 0);

}  // namespace vtl
