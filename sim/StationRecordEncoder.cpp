/*
 * Turns a weather reading and the station's memory into the fixed-width hex text of one complete
 * record. EncodeStationRecord starts from fields that are all zeros and writes each value at its
 * own position; the two Mark functions overwrite chosen fields with dashes, and Line adds the
 * header and line end. Every write goes through SetText, which checks the range and replaces
 * characters one for one, so later positions never shift. Marking has to follow encoding, because
 * each encoding begins with a fresh StationFields.
 */
#include "sim/StationRecordEncoder.h"

#include <cstdio>

#include "sim/SimCalendar.h"
#include "sim/SimError.h"
#include "station/StationRecordLayout.h"

namespace vtl {

namespace {

// The mask cuts the value to the requested width, so a negative number becomes two's complement of
// that width instead of eight digits: with four digits -50 gives FFCE and 725 gives 02D5. Callers
// pass only 2 or 4 digits.
std::string Hex(int value, int digits) {
    char text[8];
    unsigned mask = digits == 2 ? 0xFFu : 0xFFFFu;
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value) & mask);
    return text;
}

}  // namespace

StationFields::StationFields() : fields_(stationpos::FieldCount * 4, '0') {}

void StationFields::SetText(int position, std::string_view text) {
    int start = position - stationpos::FirstField;
    // The last character lands on position + size - 1, so four characters at 450 end on 453 and
    // fit, while at 451 they raise. The check comes before the replacement, so a refused write
    // leaves the fields unchanged.
    if (start < 0 || position + static_cast<int>(text.size()) - 1 > stationpos::LastPosition) {
        throw SimError("record position " + std::to_string(position) + " is outside the fields");
    }
    fields_.replace(static_cast<std::size_t>(start), text.size(), text);
}

void StationFields::SetValue(int position, int value) {
    SetText(position, Hex(value, 4));
}

void StationFields::SetByte(int position, int value) {
    SetText(position, Hex(value, 2));
}

// Has no check like SetText's: a position before the first field ends in std::out_of_range from
// substr, and a count reaching past the last field gives a shorter string.
std::string StationFields::Text(int position, int count) const {
    return fields_.substr(static_cast<std::size_t>(position - stationpos::FirstField),
                          static_cast<std::size_t>(count));
}

std::string StationFields::Line() const {
    return std::string(stationpos::HeaderText) + fields_ + "\r\n";
}

StationFields EncodeStationRecord(const WeatherReading& r, const StationMemory& memory,
                                  std::int64_t today, int minute) {
    namespace p = stationpos;
    StationFields f;
    auto timed = [&f](int position, int timePosition, const TimedValue& v) {
        f.SetValue(position, v.value);
        f.SetValue(timePosition, v.minute);
    };
    // Dates need the station's current day besides the record's own, so `today` is captured here;
    // the timed values carry only minutes after midnight.
    auto dated = [&f, today](int datePosition, int position, int timePosition,
                             const DatedValue& v) {
        f.SetValue(datePosition, StationDayCount(v.day, today));
        f.SetValue(position, v.value);
        f.SetValue(timePosition, v.minute);
    };

    f.SetValue(p::WindSpeed, r.windSpeed);
    // Writes two characters and leaves their neighbours alone, so direction 9 goes out as 09.
    f.SetByte(p::WindDirection, r.windDirection);
    f.SetValue(p::GustSpeed, r.gustSpeed);
    f.SetByte(p::GustDirection, r.gustDirection);
    f.SetValue(p::OutdoorTemp, r.outdoorTemp);
    // Taken from memory, not from the reading, because it is memory that restarts the count at
    // midnight.
    f.SetValue(p::RainToday, memory.Today().rain);
    f.SetValue(p::Pressure, r.pressure);
    f.SetValue(p::PressureChange3h, memory.PressureChange3h());
    f.SetValue(p::IndoorTemp, r.indoorTemp);
    f.SetValue(p::Humidity, r.humidity);
    f.SetValue(p::IndoorHumidity, r.indoorHumidity);
    f.SetValue(p::DewPoint, r.dewPoint);
    f.SetValue(p::Clock, minute);

    const DayMemory& t = memory.Today();
    timed(p::TodayLowChill, p::TodayLowChillTime, t.lowChill);
    timed(p::TodayLowTemp, p::TodayLowTempTime, t.lowTemp);
    timed(p::TodayHighTemp, p::TodayHighTempTime, t.highTemp);
    timed(p::TodayHighWind, p::TodayHighWindTime, t.highWind);
    f.SetByte(p::TodayHighWindDirection, t.highWindDirection);

    const DayMemory& y = memory.Yesterday();
    timed(p::YesterdayLowTemp, p::YesterdayLowTempTime, y.lowTemp);
    timed(p::YesterdayHighTemp, p::YesterdayHighTempTime, y.highTemp);
    timed(p::YesterdayHighWind, p::YesterdayHighWindTime, y.highWind);
    f.SetByte(p::YesterdayHighWindDirection, y.highWindDirection);
    timed(p::YesterdayLowPressure, p::YesterdayLowPressureTime, y.lowPressure);
    timed(p::YesterdayHighPressure, p::YesterdayHighPressureTime, y.highPressure);
    f.SetValue(p::YesterdayRain, y.rain);

    const AllTimeMemory& a = memory.AllTime();
    dated(p::AllTimeLowTempDate, p::AllTimeLowTemp, p::AllTimeLowTempTime, a.lowTemp);
    dated(p::AllTimeHighTempDate, p::AllTimeHighTemp, p::AllTimeHighTempTime, a.highTemp);
    dated(p::AllTimeHighWindDate, p::AllTimeHighWind, p::AllTimeHighWindTime, a.highWind);
    f.SetByte(p::AllTimeHighWindDirection, a.highWindDirection);
    dated(p::AllTimeLowPressureDate, p::AllTimeLowPressure, p::AllTimeLowPressureTime,
          a.lowPressure);
    dated(p::AllTimeHighPressureDate, p::AllTimeHighPressure, p::AllTimeHighPressureTime,
          a.highPressure);
    f.SetValue(p::AllTimeRainDate, StationDayCount(a.rainSince, today));
    f.SetValue(p::AllTimeRain, a.rain);
    return f;
}

// Blanks the times and dates along with the values, so that no time is left beside a missing
// pressure. The encoder writes no pressure extremes for today, hence none are listed.
void MarkPressureMissing(StationFields& f) {
    namespace p = stationpos;
    for (int position :
         {p::Pressure, p::PressureChange3h, p::YesterdayLowPressure, p::YesterdayLowPressureTime,
          p::AllTimeLowPressureDate, p::AllTimeLowPressure, p::AllTimeLowPressureTime,
          p::YesterdayHighPressure, p::YesterdayHighPressureTime, p::AllTimeHighPressureDate,
          p::AllTimeHighPressure, p::AllTimeHighPressureTime}) {
        f.SetText(position, "----");
    }
}

// The dew point goes too, since it cannot be known without the outdoor humidity; indoor humidity
// keeps its value.
void MarkHumidityMissing(StationFields& f) {
    f.SetText(stationpos::Humidity, "----");
    f.SetText(stationpos::DewPoint, "----");
}

// The list order is the order on the line. Twelve values of four digits, the "!!" and CR LF make
// 52 characters; directions take four digits here, not two, and the last field is a constant zero.
std::string EncodeOtherModeLine(const WeatherReading& r, int rainToday) {
    std::string line = "!!";
    for (int value :
         {r.windSpeed, r.windDirection, r.outdoorTemp, rainToday, r.pressure, r.indoorTemp,
          r.humidity, r.indoorHumidity, r.dewPoint, r.gustSpeed, r.gustDirection, 0}) {
        line += Hex(value, 4);
    }
    return line + "\r\n";
}

}  // namespace vtl
