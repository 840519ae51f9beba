// Local dates and times for the simulated devices. Both work on "local seconds": seconds
// since 1970-01-01 00:00 on the local clock (wall time plus the zone offset in force), so a
// day is always 86400 of them and midnight is a multiple of 86400.
#pragma once

#include <cstdint>

namespace vtl {

struct CivilTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

double LocalSeconds(double wallSeconds);
CivilTime CivilFromLocalSeconds(double localSeconds);
double LocalSecondsFromCivil(const CivilTime& time);

std::int64_t DaysFromCivil(int year, int month, int day);
std::int64_t LocalDay(double localSeconds);
int MinuteOfDay(double localSeconds);
int DayOfYear(std::int64_t day);  // 0 for January 1

// A date as the station writes it: days since January 1 of the year of `today`, negative for
// earlier years.
int StationDayCount(std::int64_t day, std::int64_t today);

}  // namespace vtl
