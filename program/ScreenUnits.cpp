/*
 * Converts values from miles per hour, Fahrenheit and inches to the screen's units at the moment
 * they are shown. ShowFahrenheit alone decides, for numbers and unit names alike, so the two
 * cannot disagree.
 */
#include "program/ScreenUnits.h"

#include "program/Program.h"

namespace vtl {

namespace {

constexpr float MphPerKmh = 0.6214f;  // the station's own factor
constexpr float MillibarsPerInch = 33.8639f;
constexpr float MillimetresPerInch = 25.4f;

}  // namespace

void TakeScreenUnitsFromConfig(Program& program) {
    program.ShowFahrenheit = program.config.ShowsMph() ? -1 : 0;
}

void SwitchScreenUnits(Program& program) {
    // Must stay -1 or 0, as the flag is switched by logical negation.
    program.ShowFahrenheit = program.ShowFahrenheit ? 0 : -1;
}

bool ScreenIsMetric(const Program& program) { return program.ShowFahrenheit == 0; }

// In metric, 212 degrees F gives 117.78 - 17.78 = 100 degrees C.
float ScreenTemperature(const Program& program, float fahrenheit) {
    // The single-precision 5/9 and 160/9 of the station's Celsius rule.
    return ScreenIsMetric(program) ? fahrenheit * 0.5555556f - 17.777779f : fahrenheit;
}

float ScreenSpeed(const Program& program, float mph) {
    // The factor is miles per kilometre, hence the division: 10 mph is about 16.1 km/h.
    return ScreenIsMetric(program) ? mph / MphPerKmh : mph;
}

float ScreenPressure(const Program& program, float inHg) {
    return ScreenIsMetric(program) ? inHg * MillibarsPerInch : inHg;
}

float ScreenRain(const Program& program, float hundredthsOfAnInch) {
    // The input counts hundredths: 125 is 1.25 inches, or 31.75 mm.
    const float inches = hundredthsOfAnInch / 100.0f;
    return ScreenIsMetric(program) ? inches * MillimetresPerInch : inches;
}

const char* TemperatureLetter(const Program& program) {
    return ScreenIsMetric(program) ? "C" : "F";
}
const char* SpeedName(const Program& program) { return ScreenIsMetric(program) ? "KPH" : "MPH"; }
const char* RainName(const Program& program) { return ScreenIsMetric(program) ? "mm." : "in."; }

}  // namespace vtl
