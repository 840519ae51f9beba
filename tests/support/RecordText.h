// Builds a station record as the program holds it (line feed, "&CR&", 112 four-digit fields),
// all fields "0000" unless a test states them. Positions count from that line feed: name them
// by station/StationRecordLayout.h.
#pragma once

#include <cstdio>
#include <string>

#include "station/StationRecordLayout.h"

namespace vtl::test {

class RecordText {
public:
    RecordText()
        : text_("\n" + std::string(stationpos::HeaderText) +
                std::string(stationpos::FieldCount * stationpos::ValueDigits, '0')) {}

    // The 16-bit pattern of `value` as four hexadecimal digits at `position`.
    RecordText& Field(int position, int value) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(value) & 0xFFFFu);
        return Chars(position, digits);
    }
    // A direction byte as two hexadecimal digits at `position`.
    RecordText& Byte(int position, int value) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(value) & 0xFFu);
        return Chars(position, digits);
    }
    // Raw characters at `position` ("----", a damaged header).
    RecordText& Chars(int position, const std::string& chars) {
        text_.replace(static_cast<std::size_t>(position) - 1, chars.size(), chars);
        return *this;
    }

    const std::string& Text() const { return text_; }
    operator std::string() const { return text_; }  // NOLINT: reads as a record in tests

    // The station sends each record as a line ending in CR LF. Line() is a record as read after
    // the previous line's CR (the LF first); Wire() is the whole line, for a station that sends
    // it again and again.
    std::string Line() const { return text_ + "\r"; }
    std::string Wire() const { return text_.substr(1) + "\r\n"; }

private:
    std::string text_;
};

}  // namespace vtl::test
