/*
 * Converts between civil dates and counts of days or seconds from 1970-01-01, by integer
 * arithmetic on 400-year eras of 146097 days. Both directions use years that start in March, so
 * that the leap day falls last. LocalTimeOfCivilSeconds splits off the days and hands the rest to
 * LocalTimeOfDayCount, which calls DaysSinceEpoch to find the day of the year.
 */
#include "util/CivilDays.h"

namespace vtl {

namespace {
constexpr long SecondsPerDay = 86400;
}

long DaysSinceEpoch(int year, int month, int day) {
    // January and February belong to the year before. 2000-03-01 is day 0 of era 5, which gives 5
    // * 146097 - 719468 = 11017.
    year -= month <= 2;
    long era = (year >= 0 ? year : year - 399) / 400;
    long yearOfEra = year - era * 400;
    long dayOfYear = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

LocalTime LocalTimeOfDayCount(long days, long secondsOfDay) {
    days += secondsOfDay / SecondsPerDay;
    secondsOfDay %= SecondsPerDay;
    // The remainder of a negative count is negative: -1 becomes second 86399 of the day before.
    if (secondsOfDay < 0) {
        secondsOfDay += SecondsPerDay;
        days -= 1;
    }
    days += 719468;
    long era = (days >= 0 ? days : days - 146096) / 146097;
    long dayOfEra = days - era * 146097;
    long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long mp = (5 * dayOfYear + 2) / 153;
    LocalTime t;
    t.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(secondsOfDay / 3600);
    t.minute = static_cast<int>(secondsOfDay / 60 % 60);
    t.second = static_cast<int>(secondsOfDay % 60);
    // 1970-01-01 was a Thursday.
    long weekday = (days - 719468 + 4) % 7;
    t.weekday = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
    t.yearDay = static_cast<int>(days - 719468 - DaysSinceEpoch(t.year, 1, 1));
    return t;
}

LocalTime LocalTimeOfCivilSeconds(long long civilSeconds) {
    // Rounds down, not towards zero, so that -1 gives day -1 and second 86399.
    long long days = civilSeconds >= 0 ? civilSeconds / SecondsPerDay
                                       : -((-civilSeconds + SecondsPerDay - 1) / SecondsPerDay);
    return LocalTimeOfDayCount(static_cast<long>(days), static_cast<long>(civilSeconds - days * SecondsPerDay));
}

}  // namespace vtl
