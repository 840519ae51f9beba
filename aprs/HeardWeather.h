// Weather reports heard from other stations: the lines of rows 15-22, the per-station highs and
// lows, TBEACON.VTL and RBEACON.VTL.
#pragma once

#include <string>

namespace vtl {

struct Program;
struct TncLineValue;

// What a heard weather report leaves of its line for the line's later steps.
enum class HeardReport {
    None,    // no weather report: the line goes on as it arrived
    Taken,   // a report (a repeat or an implausible one too): they see its reportText
    Logged,  // taken and written to BEACON.LOG, which drops that text's carriage return
};

void LoadHeardWxLines(Program& program, const std::string& path);
void LoadHeardWxExtremes(Program& program, const std::string& path);
void ClearHeardWxExtremes(Program& program);
void SaveHeardWxLines(Program& program);
void SaveHeardWxExtremes(Program& program);
// Takes a weather report from a monitored line (the formats of the table).
HeardReport ParseWeatherReport(Program& program, const TncLineValue& line);

}  // namespace vtl
