/*
 * Advances a small weather model from one local time to the next and rounds its state to raw
 * sensor units. Each quantity is a sum of a daily or yearly curve, a character hashed from seed
 * and date, and noise that decays with the elapsed time. Showers are decided first because they
 * cool the air, raise the humidity and strengthen the wind in the same step. All noise comes from
 * one generator, so adding or reordering draws changes the weather a seed gives.
 */
#include "sim/SimWeather.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/SimCalendar.h"

namespace vtl {

namespace {

constexpr double Hour = 3600.0;

// An Ornstein-Uhlenbeck step: relaxes towards 0 with time constant tau and keeps the
// long-run spread sigma whatever the step length.
double Relax(double value, double dt, double tau, double sigma, SimRandom& random) {
    double keep = std::exp(-dt / tau);
    return value * keep + sigma * std::sqrt(1.0 - keep * keep) * random.Normal();
}

// Closes the gap to the target exponentially: after one tau about 37% of it is left, and a dt of 0
// changes nothing.
double Toward(double value, double target, double dt, double tau) {
    return target + (value - target) * std::exp(-dt / tau);
}

int DirectionByte(double degrees) {
    // The mask closes the circle: 359.5 degrees rounds to 256 and becomes 0, and -10 degrees gives
    // -7 and becomes 249.
    return static_cast<int>(std::lround(degrees * 256.0 / 360.0)) & 0xFF;
}

double WrapDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Day character, blended across midnight so that nothing jumps at 00:00.
double DayBlend(std::uint64_t seed, int salt, double localSeconds, double low, double high) {
    std::int64_t day = LocalDay(localSeconds);
    double part = localSeconds / 86400.0 - static_cast<double>(day);
    double today = HashUnit(seed + salt, day);
    double tomorrow = HashUnit(seed + salt, day + 1);
    // At noon this is the mean of both days' values. At midnight tomorrow's hash becomes today's,
    // so the two sides meet.
    return low + (high - low) * (today + (tomorrow - today) * part);
}

}  // namespace

SimWeather::SimWeather(std::uint64_t seed, double localSeconds)
    : seed_(seed), random_(seed), time_(localSeconds) {
    direction_ = random_.Uniform(0.0, 360.0);
    pressureCentre_ = random_.Uniform(10080.0, 10180.0);
    pressure_ = pressureCentre_ + random_.Uniform(-60.0, 60.0);
}

WeatherReading SimWeather::Step(double localSeconds) {
    // A clock set back gives dt 0, and a long gap evolves the noise by one hour at most. The
    // curves and the day character still follow the new time.
    double dt = std::clamp(localSeconds - time_, 0.0, Hour);
    time_ = localSeconds;
    double hour = (localSeconds / 86400.0 - std::floor(localSeconds / 86400.0)) * 24.0;
    double diurnal = std::cos(2.0 * std::numbers::pi * (hour - 15.0) / 24.0);  // 1 at 15:00, -1 at 03:00

    // Showers start at a rate set by the day's wetness and stop after half an hour or so.
    double showerRate = HashUnit(seed_ + 3, LocalDay(localSeconds)) < 0.35 ? 0.25 : 0.02;
    // The exponential makes the chance fit the step length: at 0.25 showers an hour a full hour
    // gives 22%, a minute about 0.4%.
    if (!raining_ && random_.Chance(1.0 - std::exp(-showerRate * dt / Hour))) {
        raining_ = true;
        double strength = random_.Uniform();
        // Squaring favours light showers within 0.05 to 0.5 inches per hour: a strength of 0.5
        // gives 0.1625.
        rainRate_ = 0.05 + 0.45 * strength * strength;
    } else if (raining_ && random_.Chance(1.0 - std::exp(-dt / (0.6 * Hour)))) {
        raining_ = false;
    }
    if (raining_) {
        rainFraction_ += rainRate_ * 100.0 * dt / Hour;
        // Only whole tips are counted and the rest is carried over: 0.3 inches per hour over 60 s
        // is half a tip, so every second such step adds one.
        auto tips = static_cast<std::int64_t>(rainFraction_);
        rainTips_ += tips;
        rainFraction_ -= static_cast<double>(tips);
    }
    rainCooling_ = Toward(rainCooling_, raining_ ? 4.0 : 0.0, dt, 0.4 * Hour);
    // Humidity climbs within some 18 minutes of rain but takes about two hours to fall, so the air
    // stays damp after a shower.
    rainWetness_ =
        Toward(rainWetness_, raining_ ? 25.0 : 0.0, dt, raining_ ? 0.3 * Hour : 2 * Hour);

    WeatherReading r;

    // Coldest on day 20, at 32 F, and warmest half a year later, at 76 F.
    double season =
        54.0 - 22.0 * std::cos(2.0 * std::numbers::pi * (DayOfYear(LocalDay(localSeconds)) - 20) / 365.25);
    tempNoise_ = Relax(tempNoise_, dt, 0.5 * Hour, 1.5, random_);
    double temp = season + DayBlend(seed_, 1, localSeconds, -6.0, 6.0) + 10.0 * diurnal +
                  tempNoise_ - rainCooling_;
    r.outdoorTemp = static_cast<int>(std::lround(temp * 10.0));

    double windiness = DayBlend(seed_, 2, localSeconds, 0.5, 1.8);
    // Positive from 07:00 to 20:00 with its peak at 13:30; the night half of the sine is cut off.
    double afternoon = std::max(0.0, std::sin(std::numbers::pi * (hour - 7.0) / 13.0));
    windFactor_ = Relax(windFactor_, dt, 0.25 * Hour, 0.35, random_);
    double speed = std::max(
        0.0, (6.0 + 10.0 * afternoon) * windiness * (1.0 + windFactor_) * (raining_ ? 1.3 : 1.0));
    if (speed < 1.0) speed = 0.0;
    double gust =
        speed * (1.25 + 0.25 * std::fabs(random_.Normal())) + 2.0 * std::fabs(random_.Normal());
    r.windSpeed = static_cast<int>(std::lround(speed * 10.0));
    r.gustSpeed = std::max(r.windSpeed, static_cast<int>(std::lround(gust * 10.0)));

    veer_ = Relax(veer_, dt, 3.0 * Hour, 15.0, random_);
    // The random part grows with the square root of dt, so its spread over an hour doesn't depend
    // on how many steps make it up.
    direction_ = WrapDegrees(direction_ + veer_ * dt / Hour +
                             20.0 * std::sqrt(dt / (0.2 * Hour)) * random_.Normal());
    // The extra jitter goes into the reading alone and doesn't move direction_.
    r.windDirection = DirectionByte(direction_ + 12.0 * random_.Normal());
    r.gustDirection = DirectionByte(direction_ + 15.0 * random_.Normal());

    pressureTrend_ = Relax(pressureTrend_, dt, 6.0 * Hour, 6.0, random_);
    // The pull back is a twentieth of the distance per hour: 60 tenths above the centre sinks by 3
    // tenths an hour.
    pressure_ += (pressureTrend_ - (pressure_ - pressureCentre_) / 20.0) * dt / Hour;
    pressure_ = std::clamp(pressure_, 9900.0, 10300.0);
    r.pressure = static_cast<int>(std::lround(pressure_));

    humidityNoise_ = Relax(humidityNoise_, dt, Hour, 6.0, random_);
    double humidity =
        std::clamp(68.0 - 22.0 * diurnal + humidityNoise_ + rainWetness_, 12.0, 100.0);
    r.humidity = static_cast<int>(std::lround(humidity * 10.0));

    indoorNoise_ = Relax(indoorNoise_, dt, 2.0 * Hour, 0.5, random_);
    double indoor = 70.5 + 1.2 * std::cos(2.0 * std::numbers::pi * (hour - 18.0) / 24.0) + indoorNoise_;
    r.indoorTemp = static_cast<int>(std::lround(indoor * 10.0));
    indoorHumidityNoise_ = Relax(indoorHumidityNoise_, dt, 3.0 * Hour, 4.0, random_);
    r.indoorHumidity =
        static_cast<int>(std::lround(std::clamp(42.0 + indoorHumidityNoise_, 20.0, 70.0) * 10.0));

    // Computed from the rounded readings, so it agrees with the temperature and humidity reported
    // beside it.
    r.dewPoint = DewPointTenths(r.outdoorTemp, r.humidity);
    r.rainTips = rainTips_;
    return r;
}

int DewPointTenths(int tempTenthsF, int humidityTenths) {
    // Magnus formula, in Celsius.
    double celsius = (tempTenthsF / 10.0 - 32.0) * 5.0 / 9.0;
    // The lower bound keeps the logarithm finite at zero humidity. As an example, 725 and 500
    // (72.5 F, 50%) give 528.
    double relative = std::clamp(humidityTenths / 1000.0, 0.01, 1.0);
    double gamma = std::log(relative) + 17.62 * celsius / (243.12 + celsius);
    double dew = 243.12 * gamma / (17.62 - gamma);
    int tenths = static_cast<int>(std::lround((dew * 9.0 / 5.0 + 32.0) * 10.0));
    return std::min(tenths, tempTenthsF);
}

}  // namespace vtl
