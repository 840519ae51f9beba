// The simulated outdoor world and the station's sensors: a daily temperature curve with noise,
// wind that gusts and veers, rain showers, slow pressure trends and humidity. Everything the
// sensors read is in the station's raw units. The day-to-day character (warm or cold, windy or
// calm, wet or dry) comes from the seed and the date alone, so it does not depend on how often
// the model is stepped; the noise does.
#pragma once

#include <cstdint>

#include "sim/SimRandom.h"

namespace vtl {

struct WeatherReading {
    int windSpeed = 0;          // tenths of km/h
    int windDirection = 0;      // 0-255, a full circle
    int gustSpeed = 0;          // tenths of km/h, never below windSpeed
    int gustDirection = 0;      // 0-255
    int outdoorTemp = 0;        // tenths of a degree F
    int pressure = 0;           // tenths of a millibar
    int indoorTemp = 0;         // tenths of a degree F
    int humidity = 0;           // tenths of a percent
    int indoorHumidity = 0;     // tenths of a percent
    int dewPoint = 0;           // tenths of a degree F
    std::int64_t rainTips = 0;  // hundredths of an inch since the model began
};

class SimWeather {
public:
    SimWeather(std::uint64_t seed, double localSeconds);

    // Moves the weather on to `localSeconds` and returns what the sensors read then.
    WeatherReading Step(double localSeconds);

    bool Raining() const { return raining_; }

private:
    std::uint64_t seed_;
    SimRandom random_;
    double time_;
    double tempNoise_ = 0.0;    // degrees F
    double rainCooling_ = 0.0;  // degrees F
    double rainWetness_ = 0.0;  // percent of humidity
    double humidityNoise_ = 0.0;
    double indoorNoise_ = 0.0;
    double indoorHumidityNoise_ = 0.0;
    double windFactor_ = 0.0;
    double direction_;   // degrees
    double veer_ = 0.0;  // degrees per hour
    double pressure_;    // tenths of a millibar
    double pressureCentre_;
    double pressureTrend_ = 0.0;  // tenths of a millibar per hour
    bool raining_ = false;
    double rainRate_ = 0.0;      // inches per hour
    double rainFraction_ = 0.0;  // hundredths not yet tipped
    std::int64_t rainTips_ = 0;
};

// Dew point in tenths of a degree F for a temperature and a relative humidity, both raw.
int DewPointTenths(int tempTenthsF, int humidityTenths);

}  // namespace vtl
