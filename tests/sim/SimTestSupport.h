// Helpers shared by the simulator tests: a fixed time zone, wall times of local dates, and
// reading records back the way the program frames them.
#pragma once

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "sim/SimCalendar.h"
#include "sim/StationSimulator.h"

namespace vtl::test {

// With UTC the local seconds are the wall seconds, so dates can be written down directly.
inline void UseUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
}

inline double Wall(int year, int month, int day, int hour, int minute, int second = 0) {
    return LocalSecondsFromCivil({year, month, day, hour, minute, second, 0});
}

// The record as the program holds it: the line feed that ended the previous line, then the
// line up to (not including) its carriage return.
inline std::string Framed(const std::string& line) {
    return "\n" + line.substr(0, line.find('\r'));
}

inline std::string FieldText(const std::string& record, int position, int digits = 4) {
    return record.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(digits));
}

// A field as a signed 16-bit number (four digits) or a byte (two digits).
inline int FieldValue(const std::string& record, int position, int digits = 4) {
    std::string text = FieldText(record, position, digits);
    if (text.find('-') != std::string::npos) throw std::runtime_error("missing field " + text);
    int value = std::stoi(text, nullptr, 16);
    return digits == 4 && value >= 0x8000 ? value - 0x10000 : value;
}

inline StationSimOptions Seeded(std::uint64_t seed) {
    StationSimOptions options;
    options.seed = seed;
    return options;
}

}  // namespace vtl::test
