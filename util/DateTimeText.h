// Date and time texts ("12-21-1996", "13:05:09") from a broken-down local time, and the
// parsers behind setting the program's date and time.
#pragma once

#include <optional>
#include <string>

namespace vtl {

struct LocalTime {
    int year = 1970;
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    double fraction = 0.0;  // of the second, 0 <= fraction < 1
    int weekday = 4;        // 0 = Sunday
    int yearDay = 0;        // 0-365

    double SecondsSinceMidnight() const { return hour * 3600.0 + minute * 60.0 + second + fraction; }
};

std::string DateText(const LocalTime& t);
std::string TimeText(const LocalTime& t);

struct DateParts {
    int year, month, day;
};
struct TimeParts {
    int hour, minute, second;
};
// Month, day, year of one or two digits (the year also four; yy means 19yy), "-" or "/".
// A malformed text or an impossible date raises error 5.
DateParts ParseDateText(const std::string& text);
// The same readings without raising: nothing when malformed.
std::optional<DateParts> ReadDateText(const std::string& text);
std::optional<TimeParts> ReadTimeText(const std::string& text);
// Hours, minutes, seconds separated by ":" or "."; raises error 5 when malformed.
TimeParts ParseTimeText(const std::string& text);

}  // namespace vtl
