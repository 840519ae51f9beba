/*
 * Turns a parsed JSON object into a sensor's key and its optional values, keeping nothing between
 * calls. ReadSensorMessage walks the Rules table, where a row pairs a field name with the member
 * it fills and a linear conversion, and InRange then judges the converted value by that same
 * member pointer. Another unit for a known quantity needs only a row; a new quantity needs a row
 * and a range test.
 */
#include "station/SensorMessage.h"

#include <cmath>

namespace vtl {

namespace {

// How one field name becomes a quantity's unit.
struct FieldRule {
    const char* name;
    // A pointer to member, so that one loop can fill every quantity and InRange can tell which one
    // it is given by comparing pointers.
    std::optional<double> SensorValues::*target;
    double scale;
    double offset;  // unit = value * scale + offset
};

constexpr double KmhToMs = 1 / 3.6;
constexpr double MphToMs = 0.44704;
constexpr double InchToMm = 25.4;
// The offset in the table is already scaled: 50 F gives 27.78 - 17.78 = 10 C.
constexpr double FahrenheitScale = 5.0 / 9.0;

// The first rule of a quantity that the line has wins (a line has one unit per quantity).
const FieldRule Rules[] = {
    {"temperature_C", &SensorValues::temperatureC, 1, 0},
    {"temperature_F", &SensorValues::temperatureC, FahrenheitScale, -32 * FahrenheitScale},
    {"humidity", &SensorValues::humidityPercent, 1, 0},
    {"wind_avg_m_s", &SensorValues::windAvgMs, 1, 0},
    {"wind_avg_km_h", &SensorValues::windAvgMs, KmhToMs, 0},
    {"wind_avg_mi_h", &SensorValues::windAvgMs, MphToMs, 0},
    {"wind_max_m_s", &SensorValues::windMaxMs, 1, 0},
    {"wind_max_km_h", &SensorValues::windMaxMs, KmhToMs, 0},
    {"wind_max_mi_h", &SensorValues::windMaxMs, MphToMs, 0},
    {"wind_dir_deg", &SensorValues::windDirDeg, 1, 0},
    {"rain_mm", &SensorValues::rainMm, 1, 0},
    {"rain_in", &SensorValues::rainMm, InchToMm, 0},
    {"pressure_hPa", &SensorValues::pressureHpa, 1, 0},
};

bool InRange(std::optional<double> SensorValues::*target, double v) {
    if (target == &SensorValues::temperatureC) return v >= MinTemperatureC && v <= MaxTemperatureC;
    if (target == &SensorValues::humidityPercent) return v >= MinHumidity && v <= MaxHumidity;
    if (target == &SensorValues::windAvgMs || target == &SensorValues::windMaxMs)
        return v >= 0 && v <= MaxWindMs;
    if (target == &SensorValues::windDirDeg) return v >= 0 && v <= 360;
    if (target == &SensorValues::rainMm) return v >= 0;
    if (target == &SensorValues::pressureHpa) return v >= MinPressureHpa && v <= MaxPressureHpa;
    // Each member named in Rules has a test above; a new one without a test would pass here with
    // any value.
    return true;
}

// An id or channel as printed: a number's text, or a string's letters.
std::string Identity(const JsonScalar* value) {
    if (value == nullptr || value->kind == JsonScalar::Kind::Null) return {};
    std::string text;
    // The bounds hold whether char is signed or not, so bytes beyond ASCII drop out too: "A B/1"
    // becomes "AB1".
    for (char c : value->text)
        if (c > ' ' && c < 0x7f && c != '/' && c != '#') text += c;
    // Cut after the filtering, so the limit counts kept characters; names that differ only beyond
    // it give the same key.
    return text.substr(0, 24);
}

}  // namespace

std::string SensorKey::Describe() const {
    std::string text = model;
    if (!id.empty()) text += " id " + id;
    if (!channel.empty()) text += " channel " + channel;
    return text;
}

std::optional<SensorMessage> ReadSensorMessage(const JsonObject& object) {
    const JsonScalar* model = object.Find("model");
    if (model == nullptr || model->kind != JsonScalar::Kind::String) return std::nullopt;
    SensorMessage message;
    message.key.model = Identity(model);
    if (message.key.model.empty()) return std::nullopt;
    message.key.id = Identity(object.Find("id"));
    message.key.channel = Identity(object.Find("channel"));

    for (const FieldRule& rule : Rules) {
        const JsonScalar* field = object.Find(rule.name);
        // The test is whether a value is there, so a measured 0 blocks later rows as well. A
        // dropped value leaves the member empty, and another unit of the same quantity may still
        // fill it.
        if (field == nullptr || message.values.*rule.target) continue;
        const double value = field->number * rule.scale + rule.offset;
        if (field->kind != JsonScalar::Kind::Number || !std::isfinite(value) ||
            !InRange(rule.target, value)) {
            ++message.droppedValues;
            continue;
        }
        message.values.*rule.target = value;
    }
    if (const JsonScalar* battery = object.Find("battery_ok")) {
        // Some models report the battery as a fraction (0.8): below half is low.
        if (battery->kind == JsonScalar::Kind::Number || battery->kind == JsonScalar::Kind::Bool)
            message.values.batteryOk = battery->number >= 0.5;
    }
    return message;
}

}  // namespace vtl
