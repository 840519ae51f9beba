// The station's weather in today's standard APRS form: a position report with a UTC time
// stamp, messaging capable, the weather-station symbol, and the weather fields in their fixed
// widths and order, as every current decoder reads them.
#pragma once

#include <ctime>
#include <string>

namespace vtl {

struct Program;

// Fixed-width number fields; values beyond a field's range are held at its end.
std::string StandardThreeDigits(float value);  // wind, gust, rain: 0 to 999, "005"
std::string StandardTemperature(float degreesF);  // "072", "000", "-05"; -99 to 999
std::string StandardHumidity(float percent);   // "46"; 100 % is "00"; never "00" below 100
std::string StandardPressure(float tenthsMb);  // five digits: "10132", "09985"

// The whole information field: "@DDHHMMz" (UTC of `utcNow`), position, "_", wind direction
// and speed, gust, temperature, rain of the last hour and since midnight, humidity and
// pressure when the station has them, the software tag and the beacon text (today's high and
// low in H+L mode, as in the classic packet).
std::string FormatStandardWeather(Program& p, std::time_t utcNow);

}  // namespace vtl
