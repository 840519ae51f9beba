/*
 * Turns a count of local seconds into day numbers, minutes and calendar parts, and calendar parts
 * back into seconds. LocalSeconds applies the zone offset once; the rest is plain arithmetic on
 * days counted from 1970-01-01. Days are rounded down, so times before 1970 still land in the
 * right day.
 */
#include "sim/SimCalendar.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace vtl {

namespace {

std::chrono::year_month_day DateOf(std::int64_t day) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

}  // namespace

double LocalSeconds(double wallSeconds) {
    std::time_t whole = static_cast<std::time_t>(std::floor(wallSeconds));
    std::tm local{};
    localtime_r(&whole, &local);
    // tm_gmtoff is the offset east of UTC at that very moment, so the result jumps where the zone
    // changes its offset.
    return wallSeconds + static_cast<double>(local.tm_gmtoff);
}

std::int64_t DaysFromCivil(int year, int month, int day) {
    std::chrono::sys_days days{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                               std::chrono::day{unsigned(day)}};
    return days.time_since_epoch().count();
}

std::int64_t LocalDay(double localSeconds) {
    return static_cast<std::int64_t>(std::floor(localSeconds / 86400.0));
}

int MinuteOfDay(double localSeconds) {
    double intoDay = localSeconds - static_cast<double>(LocalDay(localSeconds)) * 86400.0;
    int minute = static_cast<int>(intoDay / 60.0);
    // A tiny negative time such as -1e-12 belongs to day -1, but adding 86400 rounds to exactly
    // 86400.0, which would give minute 1440.
    return minute > 1439 ? 1439 : minute;
}

CivilTime CivilFromLocalSeconds(double localSeconds) {
    // Whole milliseconds first, so that 59.9996 s does not print as second 60.
    auto millis = static_cast<std::int64_t>(std::floor(localSeconds * 1000.0 + 1e-6));
    // Integer division truncates towards zero, so negatives are rounded down by hand: -1 ms gives
    // day -1 and 86399999 ms into it, 23:59:59.999.
    std::int64_t day = millis >= 0 ? millis / 86400000 : -((-millis + 86399999) / 86400000);
    std::int64_t intoDay = millis - day * 86400000;
    auto date = DateOf(day);
    CivilTime t;
    t.year = int(date.year());
    t.month = int(unsigned(date.month()));
    t.day = int(unsigned(date.day()));
    t.hour = static_cast<int>(intoDay / 3600000);
    t.minute = static_cast<int>(intoDay / 60000 % 60);
    t.second = static_cast<int>(intoDay / 1000 % 60);
    t.millisecond = static_cast<int>(intoDay % 1000);
    return t;
}

double LocalSecondsFromCivil(const CivilTime& t) {
    return static_cast<double>(DaysFromCivil(t.year, t.month, t.day)) * 86400.0 + t.hour * 3600.0 +
           t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

int DayOfYear(std::int64_t day) {
    return static_cast<int>(day - DaysFromCivil(int(DateOf(day).year()), 1, 1));
}

int StationDayCount(std::int64_t day, std::int64_t today) {
    // The bracket is the day number of January 1 of today's year, so December 31 of the year
    // before gives -1.
    return static_cast<int>(day - (today - DayOfYear(today)));
}

}  // namespace vtl
