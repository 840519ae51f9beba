// The two unit systems of the pages: what the log's values become and how they are labelled.
// The log keeps degrees F, km/h, hundredths of an inch of mercury and of an inch of rain.
#pragma once

#include <optional>
#include <string>

namespace vtl {

enum class UnitSystem { Us, Metric };

std::optional<UnitSystem> ParseUnitSystem(const std::string& text);  // "us" or "metric"

struct ReportUnits {
    UnitSystem system = UnitSystem::Us;

    double Temperature(double fahrenheit) const;
    double Speed(double kmh) const;
    double SpeedOfMph(double mph) const;  // WX.HST keeps miles per hour
    double Pressure(double hundredthsInHg) const;
    double Rain(double hundredthsInch) const;

    const char* TemperatureUnit() const { return Metric() ? "°C" : "°F"; }
    const char* SpeedUnit() const { return Metric() ? "km/h" : "mph"; }
    const char* PressureUnit() const { return Metric() ? "hPa" : "inHg"; }
    const char* RainUnit() const { return Metric() ? "mm" : "in"; }

    // Value texts with the usual number of decimals for each quantity, and the unit.
    std::string TemperatureText(double fahrenheit) const;
    std::string SpeedText(double kmh) const;
    std::string SpeedTextOfMph(double mph) const;
    std::string PressureText(double hundredthsInHg) const;
    std::string RainText(double hundredthsInch) const;

private:
    bool Metric() const { return system == UnitSystem::Metric; }
};

std::string FixedText(double value, int decimals);

}  // namespace vtl
