// Calendar arithmetic on plain day counts (proleptic Gregorian, no time zone): the weather logs
// hold local dates and times, so spans and plots work on these counts, never on the system's
// clock.
#pragma once

#include "util/DateTimeText.h"

namespace vtl {

// Days since 1970-01-01 of a civil date.
long DaysSinceEpoch(int year, int month, int day);
// The date and time `secondsOfDay` after the start of day `days` (seconds may exceed a day).
LocalTime LocalTimeOfDayCount(long days, long secondsOfDay);

// One number for a local date and time: days x 86400 + seconds of the day.
inline long long CivilSeconds(const LocalTime& t) {
    return DaysSinceEpoch(t.year, t.month, t.day) * 86400LL + t.hour * 3600 + t.minute * 60 +
           t.second;
}
LocalTime LocalTimeOfCivilSeconds(long long civilSeconds);

}  // namespace vtl
