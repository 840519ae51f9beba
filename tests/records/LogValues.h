// Values for the log-record tests: a local time given by its fields, and bytes built from and
// shown as numbers.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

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

inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(static_cast<unsigned char>(v)));
    return bytes;
}

// Bytes as numbers, so that a failing comparison prints readable values.
inline std::vector<int> Ints(const std::string& bytes) {
    std::vector<int> values;
    for (char c : bytes) values.push_back(static_cast<unsigned char>(c));
    return values;
}

}  // namespace vtl::test
