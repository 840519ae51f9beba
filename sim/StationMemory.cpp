/*
 * Folds a stream of weather readings into what the station remembers. The constructor only invents
 * older all-time records; Record does the rest, first deciding whether the reading opens a new
 * day, then updating the day's extremes, the all-time extremes, both rain totals and the pressure
 * history. Readings are expected in time order, because a change of day moves today's values to
 * yesterday and the rain totals are differences between counter values.
 */
#include "sim/StationMemory.h"

#include <algorithm>
#include <cmath>

#include "sim/SimCalendar.h"
#include "sim/SimRandom.h"

namespace vtl {

namespace {

constexpr double ThreeHours = 3 * 3600.0;

// The strict comparison keeps the first time an extreme was reached: 725 at minute 800 followed by
// 725 at minute 810 leaves minute 800.
void Higher(TimedValue& kept, int value, int minute) {
    if (value > kept.value) kept = {value, minute};
}

void Lower(TimedValue& kept, int value, int minute) {
    if (value < kept.value) kept = {value, minute};
}

void Higher(DatedValue& kept, int value, int minute, std::int64_t day) {
    if (value > kept.value) kept = {value, minute, day};
}

void Lower(DatedValue& kept, int value, int minute, std::int64_t day) {
    if (value < kept.value) kept = {value, minute, day};
}

}  // namespace

StationMemory::StationMemory(std::uint64_t seed, double localSeconds) {
    SimRandom random(seed ^ 0x5354415449ULL);
    std::int64_t today = LocalDay(localSeconds);
    auto earlier = [&](int fromDays, int toDays) {
        return today - random.Integer(fromDays, toDays);
    };
    allTime_.highTemp = {random.Integer(1000, 1080), random.Integer(780, 1000), earlier(200, 900)};
    allTime_.lowTemp = {random.Integer(-200, -80), random.Integer(240, 420), earlier(200, 900)};
    allTime_.highWind = {random.Integer(1300, 1800), random.Integer(0, 1439), earlier(100, 900)};
    allTime_.highWindDirection = random.Integer(0, 255);
    allTime_.highPressure = {random.Integer(10420, 10500), random.Integer(0, 1439),
                             earlier(100, 900)};
    allTime_.lowPressure = {random.Integer(9620, 9740), random.Integer(0, 1439), earlier(100, 900)};
    // The total is drawn per day so that it fits the period it covers: 365 days at 8.0 give 2920,
    // or 29.20 inches.
    int rainDays = random.Integer(200, 700);
    allTime_.rainSince = today - rainDays;
    allTime_.rain = static_cast<int>(rainDays * random.Uniform(6.0, 11.0));
}

// Takes every extreme from the day's first reading. Starting from the cleared zeros instead, a low
// temperature above zero or a low pressure would never be recorded.
void StationMemory::StartDay(const WeatherReading& r, int chill, int minute) {
    today_ = {};
    today_.highTemp = today_.lowTemp = {r.outdoorTemp, minute};
    today_.lowChill = {chill, minute};
    today_.highWind = {r.gustSpeed, minute};
    today_.highWindDirection = r.gustDirection;
    today_.highPressure = today_.lowPressure = {r.pressure, minute};
    rainTipsAtMidnight_ = r.rainTips;
}

void StationMemory::Record(const WeatherReading& r, double localSeconds) {
    std::int64_t day = LocalDay(localSeconds);
    int minute = MinuteOfDay(localSeconds);
    int chill = WindChillTenths(r.outdoorTemp, r.windSpeed);
    if (!started_) {
        started_ = true;
        // Without this the counter's starting value would be added to the all-time rain below.
        rainTipsSeen_ = r.rainTips;
        StartDay(r, chill, minute);
    } else if (day != day_) {
        // Must come before StartDay, which clears today_. After a gap of several days this is the
        // last day that had readings.
        yesterday_ = today_;
        StartDay(r, chill, minute);
    }
    day_ = day;

    Higher(today_.highTemp, r.outdoorTemp, minute);
    Lower(today_.lowTemp, r.outdoorTemp, minute);
    Lower(today_.lowChill, chill, minute);
    // Written out instead of using Higher because the direction has to change together with the
    // speed.
    if (r.gustSpeed > today_.highWind.value) {
        today_.highWind = {r.gustSpeed, minute};
        today_.highWindDirection = r.gustDirection;
    }
    Higher(today_.highPressure, r.pressure, minute);
    Lower(today_.lowPressure, r.pressure, minute);
    today_.rain = static_cast<int>(r.rainTips - rainTipsAtMidnight_);

    Higher(allTime_.highTemp, r.outdoorTemp, minute, day);
    Lower(allTime_.lowTemp, r.outdoorTemp, minute, day);
    if (r.gustSpeed > allTime_.highWind.value) {
        allTime_.highWind = {r.gustSpeed, minute, day};
        allTime_.highWindDirection = r.gustDirection;
    }
    Higher(allTime_.highPressure, r.pressure, minute, day);
    Lower(allTime_.lowPressure, r.pressure, minute, day);
    allTime_.rain += static_cast<int>(std::max<std::int64_t>(0, r.rainTips - rainTipsSeen_));
    rainTipsSeen_ = r.rainTips;

    // One sample a minute is plenty for a three-hour difference.
    if (pressureHistory_.empty() || localSeconds - pressureHistory_.back().time >= 60.0 ||
        localSeconds < pressureHistory_.back().time) {
        pressureHistory_.push_back({localSeconds, r.pressure});
    } else {
        // The sample's time stays as it was. If it moved too, readings two seconds apart would
        // never be 60 seconds past it and no new sample would be added.
        pressureHistory_.back().pressure = r.pressure;
    }
    // Drops the front only once the second sample is old enough to replace it, so the front is the
    // newest sample at least three hours old. With samples at 0, 60 and 120 and the time at 10860,
    // the one at 0 goes and 60 stays.
    while (pressureHistory_.size() > 2 && pressureHistory_[1].time <= localSeconds - ThreeHours) {
        pressureHistory_.pop_front();
    }
}

// With less than three hours of history this is the change over what there is; a single sample
// gives 0.
int StationMemory::PressureChange3h() const {
    if (pressureHistory_.empty()) return 0;
    return pressureHistory_.back().pressure - pressureHistory_.front().pressure;
}

int WindChillTenths(int tempTenthsF, int windTenthsKmh) {
    double t = tempTenthsF / 10.0;
    if (t >= 51.0) return tempTenthsF;
    double v = windTenthsKmh * 0.06214;  // mph
    // At 30.0 degrees and 16.1 km/h (300 and 161), v is about 10.0 and the result 159, or 15.9
    // degrees. In calm air the formula gives about 62 degrees, so the minimum below returns 300.
    double chill = 91.4 + 0.0817 * (3.71 * std::sqrt(v) + 5.81 - 0.25 * v) * (t - 91.4);
    return std::min(tempTenthsF, static_cast<int>(std::lround(chill * 10.0)));
}

}  // namespace vtl
