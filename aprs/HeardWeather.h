// Weather reports heard from other stations: the lines of rows 15-22, the per-station highs and
// lows, TBEACON.VTL and RBEACON.VTL.
#pragma once

#include <string>

namespace vtl {

struct Program;

void LoadHeardWxLines(Program& program, const std::string& path);
void LoadHeardWxExtremes(Program& program, const std::string& path);
void ClearHeardWxExtremes(Program& program);
void SaveHeardWxLines(Program& program);
void SaveHeardWxExtremes(Program& program);
// Parses a weather report in TncLine (four formats).
void ParseWeatherReport(Program& program);

}  // namespace vtl
