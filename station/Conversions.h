// The station's raw units turned into the program's: every rule in one place, all in single
// precision so that the shown digits come out the same everywhere.
#pragma once

namespace vtl {

// Tenths of km/h to mph, one decimal, cut downward.
float SpeedMph(float raw);
// Tenths of a degree F, less the configured correction (also in tenths), to degrees F.
float TemperatureF(float raw, int tempCorrection);
// Tenths of a millibar to inches of mercury rounded to two decimals (current pressure).
float CurrentPressureInHg(float raw);
// Tenths of a millibar to inches of mercury, not rounded (the station's recorded extremes).
float RecordedPressureInHg(float raw);
// Degrees F to degrees C with the single-precision values of 5/9 and 160/9.
float Celsius(float fahrenheit);

}  // namespace vtl
