/*
 * Carries a line of text through parsing, sensor choice, rain count and daily extremes, and builds
 * a StationReading on request. TakeLine rolls the day before it stores anything and calls Observe
 * last, so that the extremes see the new values under the right date. Observe and Reading share
 * CurrentReading, which keeps the extremes in the same units and rounding as the values shown.
 */
#include "station/SensorSource.h"

#include <cmath>

#include "station/WindChill.h"
#include "util/CivilDays.h"

namespace vtl {

namespace {

constexpr const char* RainStateName = "Rain ";

int Rounded(double v) { return static_cast<int>(std::lround(v)); }
double FahrenheitOf(double celsius) { return celsius * 9.0 / 5.0 + 32.0; }
int TenthsF(double celsius) { return Rounded(FahrenheitOf(celsius) * 10.0); }
// 1 m/s is 3.6 km/h, which is 36 tenths.
int TenthsKmh(double ms) { return Rounded(ms * 36.0); }
// 0-255 over the circle, 0 north.
int DirectionByte(double degrees) { return Rounded(degrees * 256.0 / 360.0) % 256; }

// Magnus formula over water, good to a few tenths of a degree in the weather's range.
double DewPointC(double celsius, double humidity) {
    constexpr double a = 17.62, b = 243.12;
    // At 100 percent the logarithm is 0 and the result is the temperature itself. A humidity of 0
    // would give minus infinity here, so the formula relies on the lower bound of 1 set by
    // ReadSensorMessage.
    const double gamma = std::log(humidity / 100.0) + a * celsius / (b + celsius);
    return b * gamma / (a - gamma);
}

}  // namespace

StationReading CurrentReading(const SensorWeather& w, std::optional<double> rainTodayMm,
                              int minuteOfDay) {
    StationReading r;
    if (w.windAvgMs) r.windSpeedTenthsKmh = TenthsKmh(*w.windAvgMs);
    if (w.windMaxMs) r.gustSpeedTenthsKmh = TenthsKmh(*w.windMaxMs);
    if (w.windDirDeg) {
        // There is one direction for both average and gust. 360 degrees becomes 256 and wraps to
        // 0, the same north as 0 degrees.
        r.windDirectionByte = DirectionByte(*w.windDirDeg);
        r.gustDirectionByte = r.windDirectionByte;
    }
    if (w.temperatureC) r.outdoorTempTenthsF = TenthsF(*w.temperatureC);
    if (w.indoorTemperatureC) r.indoorTempTenthsF = TenthsF(*w.indoorTemperatureC);
    if (w.humidityPercent) r.humidityTenthsPercent = Rounded(*w.humidityPercent * 10.0);
    if (w.temperatureC && w.humidityPercent)
        r.dewPointTenthsF = TenthsF(DewPointC(*w.temperatureC, *w.humidityPercent));
    if (w.pressureHpa) r.pressureTenthsMb = Rounded(*w.pressureHpa * 10.0);
    if (rainTodayMm) r.rainTodayHundredthsIn = Rounded(*rainTodayMm / 25.4 * 100.0);
    r.stationClockMinuteOfDay = minuteOfDay;
    return r;
}

std::optional<double> SensorSource::RainToday() const {
    // An empty result leaves the field unset instead of showing 0. After LoadState the count stays
    // unreported until a rain sensor has been heard.
    if (!rain_.Counting() || sensors_.SensorFor(Quantity::Rain) == nullptr) return std::nullopt;
    return rain_.SinceMidnightMm();
}

void SensorSource::StartDayIfNew(const LocalTime& local) {
    const long day = DaysSinceEpoch(local.year, local.month, local.day);
    // Compares for any difference, so a date set back starts a new day too.
    if (extremes_.Day() == day) return;
    // A negative day means that none was kept yet, so there is no day for the rain count to close.
    if (extremes_.Day() >= 0) rain_.StartDay();
    extremes_.RollTo(day);
}

SensorLineOutcome SensorSource::TakeLine(std::string_view line, bool syslog, double now,
                                         const LocalTime& local) {
    SensorLineOutcome outcome;
    const JsonLineResult json = ParseJsonLine(line, syslog);
    if (!json.object) {
        ++linesRefused_;
        outcome.refusal = json.refusal;
        return outcome;
    }
    const std::optional<SensorMessage> message = ReadSensorMessage(*json.object);
    // Counted neither as taken nor as refused.
    if (!message) return outcome;  // valid output of no sensor
    StartDayIfNew(local);
    outcome.taken = true;
    ++linesTaken_;
    outcome.notices = sensors_.Take(*message, now, TimeText(local));
    const SensorRecord* rain = sensors_.SensorFor(Quantity::Rain);
    // Tested after Take, which may just have chosen this sensor. Counters of other sensors must
    // not reach Sample, as each has its own starting point.
    if (rain != nullptr && rain->key == message->key && message->values.rainMm) {
        // The difference between two sensors' counters is no rain, so the base is renewed before
        // the first sample of the new one. After a start rainSensor_ is empty and the first sensor
        // goes straight to Sample.
        if (rainSensor_ && rainSensor_ != message->key) rain_.Rebase();
        rainSensor_ = message->key;
        rain_.Sample(*message->values.rainMm, CivilSeconds(local));
    }
    Observe(now, local);
    return outcome;
}

void SensorSource::Observe(double now, const LocalTime& local) {
    const SensorWeather w = sensors_.Current(now);
    const StationReading r = CurrentReading(w, RainToday(), 0);
    ExtremesObservation seen;
    seen.tempTenthsF = r.outdoorTempTenthsF;
    if (r.outdoorTempTenthsF) {
        const double f = *r.outdoorTempTenthsF / 10.0;
        // Missing or stale wind counts as calm; 4.4704 m/s gives 10 mph.
        const double mph = w.windAvgMs.value_or(0) / 0.44704;
        seen.chillTenthsF = f < 51 ? WindChillOf(static_cast<float>(mph), static_cast<float>(f)) * 10
                                   : *r.outdoorTempTenthsF;
    }
    // A sensor without a gust value still gets a daily high, from its average wind.
    seen.gustTenthsKmh = r.gustSpeedTenthsKmh ? r.gustSpeedTenthsKmh : r.windSpeedTenthsKmh;
    seen.gustDirectionByte = r.gustDirectionByte;
    seen.pressureTenthsMb = r.pressureTenthsMb;
    seen.rainTodayHundredthsIn = r.rainTodayHundredthsIn;
    extremes_.Observe(local, seen);
}

StationReading SensorSource::Reading(double now, const LocalTime& local) {
    StartDayIfNew(local);
    StationReading r =
        CurrentReading(sensors_.Current(now), RainToday(), local.hour * 60 + local.minute);
    extremes_.FillReading(r, local.year);
    return r;
}

std::string SensorSource::SaveState() const {
    // LoadState looks for the rain line behind a newline, so the extremes' text has to end with
    // one.
    return extremes_.Save() + RainStateName + rain_.Save() + "\n";
}

bool SensorSource::LoadState(const std::string& text) {
    const std::size_t rainAt = text.rfind(std::string("\n") + RainStateName);
    if (rainAt == std::string::npos) return false;
    // Both parts are loaded into locals first, so a refused text leaves the running extremes and
    // rain as they were.
    OwnExtremes extremes;
    if (!extremes.Load(text.substr(0, rainAt + 1))) return false;
    RainCounter rain;
    rain.Load(text.substr(rainAt + 1 + std::string(RainStateName).size()));
    extremes_ = extremes;
    rain_ = rain;
    return true;
}

}  // namespace vtl
