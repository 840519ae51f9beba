// A start time for the simulated platform, with the process's local time set to UTC so that the
// program's local time of day is the one given.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "platform/Platform.h"

namespace vtl::test {

inline WallTime UtcTime(int year, int month, int day, int hour, int minute, int second) {
    setenv("TZ", "UTC0", 1);
    tzset();
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return {static_cast<std::int64_t>(timegm(&tm)), 0};
}

}  // namespace vtl::test
