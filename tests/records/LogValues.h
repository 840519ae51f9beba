// Values for the log-record tests: a local time given by its fields, and bytes built from and
// shown as numbers.
#pragma once

#include "support/Bytes.h"
#include "util/DateTimeText.h"

namespace vtl::test {

inline LocalTime At(int year, int month, int day, int hour, int minute, int second) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

}  // namespace vtl::test
