// One system of units for everything the screen shows: miles per hour, degrees F, inches of
// mercury and inches of rain, or km/h, degrees C, millibars and millimetres. Q7WX.CFG's KPH
// choice holds from the start and Alt+Q C switches the whole screen to the other system
// (ShowFahrenheit is the switch). The files, the beacons and the replies to connected stations
// keep their own units.
#pragma once

namespace vtl {

struct Program;

// The configured choice, at start-up.
void TakeScreenUnitsFromConfig(Program& program);
void SwitchScreenUnits(Program& program);
bool ScreenIsMetric(const Program& program);

// A value in the screen's units, from the program's own.
float ScreenTemperature(const Program& program, float fahrenheit);
float ScreenSpeed(const Program& program, float mph);
float ScreenPressure(const Program& program, float inHg);
float ScreenRain(const Program& program, float hundredthsOfAnInch);

// The units' names as the screen writes them.
const char* TemperatureLetter(const Program& program);  // "F", "C"
const char* SpeedName(const Program& program);          // "MPH", "KPH"
const char* RainName(const Program& program);           // "in.", "mm."

}  // namespace vtl
