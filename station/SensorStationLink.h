// The station when it is sensors heard through rtl_433 (--station): choosing the source,
// opening it with SENSORS.VTL and the kept highs and lows, taking its lines in the loop, the
// reading at the update, what is saved, and its health on row 24, in WX.ERR and in //STATUS.
//
//   --station rtl433            rtl_433 -F json -M utc, from PATH
//   --station rtl433:COMMAND    COMMAND through /bin/sh -c, its output read as rtl_433 JSON
//   --station udp://HOST:PORT   rtl_433 -F syslog:HOST:PORT datagrams received there
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vtl {

struct Program;

inline constexpr const char* DefaultRtl433Command = "rtl_433 -F json -M utc";
inline constexpr const char* SensorMapFile = "SENSORS.VTL";
inline constexpr const char* SensorStateFile = "SENSORWX.VTL";
inline constexpr const char* Rtl433LogFile = "rtl433.log";
// Lines taken in one pass: a flood of lines must leave the keys their turn.
inline constexpr int SensorLinesPerPass = 64;

struct SensorStationChoice {
    bool udp = false;
    std::string command;  // the child's command
    std::string host;     // where to listen
    int port = 0;
};

// Empty with `error` set for a text that is none of the three forms.
std::optional<SensorStationChoice> ParseStationChoice(const std::string& text, std::string& error);

bool HasSensorStation(const Program& program);
// Reads SENSORS.VTL (its refusals end the start, status 1) and the kept state, starts the feed.
void OpenSensorStation(Program& program);
// Start-up: waits up to FirstSensorWait seconds for the sensors (those SENSORS.VTL names, or
// without it the first one) and FirstSensorSettle more, so that the first update and the log's
// header hold their values.
inline constexpr double FirstSensorWait = 30;
inline constexpr double FirstSensorSettle = 1;
void AwaitFirstSensor(Program& program);
// The pass's turn: lines taken, notices shown once and recorded, the feed's and the sensors'
// health on row 24; the panel drawn by `show` when a sensor's message came.
void PollSensorStation(Program& program, void (*show)(Program&));
// The sensors' reading into the weather model (the update cycle's decode).
void ReadSensorStation(Program& program);
// The kept highs, lows and rain written (temporary file, rename).
void SaveSensorStation(Program& program);
// When the pass must look again without input: a sensor going stale.
double SensorStationDeadline(const Program& program);
// //STATUS: one line per sensor, and the lines taken and refused.
std::vector<std::string> SensorStatusLines(const Program& program);

}  // namespace vtl
