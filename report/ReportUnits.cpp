/*
 * Converts stored readings to the chosen unit system and formats them with a unit. Each text
 * method calls its numeric counterpart and then FixedText, so plotted numbers and printed text can
 * share one conversion.
 */
#include "report/ReportUnits.h"

#include <cmath>
#include <cstdio>

namespace vtl {

namespace {
constexpr double MilesPerKm = 0.621371;
constexpr double HectopascalPerInHg = 33.8639;
constexpr double MmPerInch = 25.4;
}  // namespace

// The match is exact and case-sensitive: "US" gives no value.
std::optional<UnitSystem> ParseUnitSystem(const std::string& text) {
    if (text == "us") return UnitSystem::Us;
    if (text == "metric") return UnitSystem::Metric;
    return std::nullopt;
}

// With one decimal, -0.04 prints as "-0.0" and loses its sign, while "-0.5" keeps it because of
// the 5.
std::string FixedText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // "-0.0" reads as a fault on a weather page.
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
    return text;
}

double ReportUnits::Temperature(double f) const { return Metric() ? (f - 32.0) * 5.0 / 9.0 : f; }
double ReportUnits::Speed(double kmh) const { return Metric() ? kmh : kmh * MilesPerKm; }
// For speeds that are already in miles per hour: 10 becomes about 16.1 km/h in metric and is
// unchanged otherwise.
double ReportUnits::SpeedOfMph(double mph) const { return Metric() ? mph / MilesPerKm : mph; }
// Takes hundredths of an inch of mercury: 3000 is 30.00 inHg, or about 1015.9 hPa.
double ReportUnits::Pressure(double h) const {
    return Metric() ? h / 100.0 * HectopascalPerInHg : h / 100.0;
}
// Takes hundredths of an inch: 50 is 0.50 in, or 12.7 mm.
double ReportUnits::Rain(double h) const { return Metric() ? h / 100.0 * MmPerInch : h / 100.0; }

std::string ReportUnits::TemperatureText(double f) const {
    return FixedText(Temperature(f), 1) + " " + TemperatureUnit();
}
std::string ReportUnits::SpeedText(double kmh) const {
    return FixedText(Speed(kmh), Metric() ? 0 : 1) + " " + SpeedUnit();
}
std::string ReportUnits::SpeedTextOfMph(double mph) const {
    return FixedText(SpeedOfMph(mph), Metric() ? 0 : 1) + " " + SpeedUnit();
}
// Inches need the second decimal, since one stored step is 0.01 inHg; in hectopascals that step is
// about 0.3, so one decimal shows it.
std::string ReportUnits::PressureText(double h) const {
    return FixedText(Pressure(h), Metric() ? 1 : 2) + " " + PressureUnit();
}
std::string ReportUnits::RainText(double h) const {
    return FixedText(Rain(h), Metric() ? 1 : 2) + " " + RainUnit();
}

}  // namespace vtl
