// One rtl_433 line as a sensor's message: who sent it and the weather values it holds, each
// converted once from the unit its field name gives into one unit per quantity (degrees C,
// percent, m/s, degrees, mm, hPa). Fields of other quantities (UV, light, rates, air quality)
// are not taken. A value that is no number or lies outside its physical range is dropped and
// counted; the rest of the message stands.
#pragma once

#include <optional>
#include <string>

#include "station/Rtl433Json.h"

namespace vtl {

// A sensor is its model, its id and its channel (as printed; empty when the model has none).
struct SensorKey {
    std::string model;
    std::string id;
    std::string channel;

    bool operator==(const SensorKey&) const = default;
    auto operator<=>(const SensorKey&) const = default;
    // "Fineoffset-WH65B id 80" (with " channel A" where there is one).
    std::string Describe() const;
};

struct SensorValues {
    std::optional<double> temperatureC;
    std::optional<double> humidityPercent;
    std::optional<double> windAvgMs;
    std::optional<double> windMaxMs;
    std::optional<double> windDirDeg;
    std::optional<double> rainMm;  // the sensor's counter since it started
    std::optional<double> pressureHpa;
    std::optional<bool> batteryOk;

    bool HasWeather() const {
        return temperatureC || humidityPercent || windAvgMs || windMaxMs || windDirDeg || rainMm ||
               pressureHpa;
    }
};

// The physical ranges outside which a value is no measurement.
inline constexpr double MinTemperatureC = -60, MaxTemperatureC = 70;
inline constexpr double MinHumidity = 1, MaxHumidity = 100;
inline constexpr double MaxWindMs = 90;
inline constexpr double MinPressureHpa = 850, MaxPressureHpa = 1100;

struct SensorMessage {
    SensorKey key;
    SensorValues values;
    int droppedValues = 0;  // weather fields that were not numbers or out of range
};

// Empty when the object names no model (banner lines, other output): no sensor's message.
std::optional<SensorMessage> ReadSensorMessage(const JsonObject& object);

}  // namespace vtl
