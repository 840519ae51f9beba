// Local noon of a day, as a file time: a shift of an hour (daylight saving) leaves it on that day.
#pragma once

#include <ctime>

namespace vtl::test {

inline std::time_t LocalNoon(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace vtl::test
