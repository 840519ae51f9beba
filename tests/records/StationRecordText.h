// A station record as the program holds it (line feed, "&CR&", 112 four-digit fields), every
// field "0000" unless a test sets it.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "util/DateTimeText.h"

namespace vtl::records_test {

class StationRecordText {
public:
    StationRecordText() : text_("\n&CR&" + std::string(112 * 4, '0')) {}

    // The 16-bit pattern of `value` as four hexadecimal digits at `position`.
    StationRecordText& Field(int position, int value) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(value) & 0xFFFFu);
        return Chars(position, digits);
    }
    // A direction byte: the last two digits of the field that ends at `position` + 1.
    StationRecordText& Byte(int position, int value) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(value) & 0xFFu);
        return Chars(position, digits);
    }
    StationRecordText& Chars(int position, const std::string& chars) {
        text_.replace(static_cast<std::size_t>(position) - 1, chars.size(), chars);
        return *this;
    }

    operator std::string() const { return text_; }  // NOLINT: reads as a record in tests
    // As the station sends it after the previous line's CR LF.
    std::string Wire() const { return text_.substr(1) + "\r\n"; }

private:
    std::string text_;
};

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

}  // namespace vtl::records_test
