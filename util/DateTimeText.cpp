/*
 * Formats dates and times as text and reads them back from typed text. SplitNumbers first reduces
 * a text to runs of digits, then ReadDateText and ReadTimeText check lengths and ranges and return
 * nothing when a check fails. ParseDateText and ParseTimeText wrap those two and turn an empty
 * result into an InvalidArgument error that quotes the text.
 */
#include "util/DateTimeText.h"

#include <cstdio>
#include <vector>

#include "util/Error.h"

namespace vtl {

namespace {

// The years the system's calendar accepts.
constexpr int FirstYear = 1980;
constexpr int LastYear = 2099;

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

[[noreturn]] void Malformed(const char* what, const std::string& text) {
    RaiseError(err::InvalidArgument, std::string(what) + " \"" + text + "\"");
}

// Splits at any of the separators into runs of digits; surrounding blanks are allowed.
// Returns false for any other character, an empty part, or a part longer than four digits.
bool SplitNumbers(const std::string& text, const std::string& separators,
                  std::vector<std::string>& parts) {
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) return false;
    // Starting with one empty part gives the first digit a place to go. A leading, doubled or
    // trailing separator leaves an empty part, which is refused below: "12--96" splits into "12",
    // "" and "96".
    parts.assign(1, "");
    for (std::size_t i = first; i <= last; ++i) {
        char c = text[i];
        if (separators.find(c) != std::string::npos) {
            parts.emplace_back();
        } else if (c >= '0' && c <= '9') {
            parts.back() += c;
        } else {
            return false;
        }
    }
    for (const std::string& part : parts) {
        // The limit of four digits keeps std::stoi in the callers within range.
        if (part.empty() || part.size() > 4) return false;
    }
    return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::string DateText(const LocalTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", t.month, t.day, t.year);
    return buffer;
}

// The fraction of the second is dropped, not rounded.
std::string TimeText(const LocalTime& t) {
    return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

std::optional<DateParts> ReadDateText(const std::string& text) {
    std::vector<std::string> parts;
    if (!SplitNumbers(text, "-/", parts) || parts.size() != 3 || parts[0].size() > 2 ||
        parts[1].size() > 2 || parts[2].size() == 3) {
        return std::nullopt;
    }
    DateParts date{std::stoi(parts[2]), std::stoi(parts[0]), std::stoi(parts[1])};
    // "12-21-96" becomes 1996, while "12-21-05" becomes 1905 and fails the check against
    // FirstYear.
    if (parts[2].size() <= 2) date.year += 1900;
    // The month is checked before DaysInMonth uses it as a table index. The year must be complete
    // by now, since the length of February depends on it.
    if (date.year < FirstYear || date.year > LastYear || date.month < 1 || date.month > 12 ||
        date.day < 1 || date.day > DaysInMonth(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

DateParts ParseDateText(const std::string& text) {
    std::optional<DateParts> date = ReadDateText(text);
    if (!date) Malformed("date", text);
    return *date;
}

// Seconds may be left out ("13:05" is 13:05:00), as the operator often types it so.
std::optional<TimeParts> ReadTimeText(const std::string& text) {
    std::vector<std::string> parts;
    if (!SplitNumbers(text, ":.", parts) || parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const std::string& part : parts) {
        if (part.size() > 2) return std::nullopt;
    }
    TimeParts time{std::stoi(parts[0]), std::stoi(parts[1]),
                   parts.size() == 3 ? std::stoi(parts[2]) : 0};
    // No test for negative values is needed, because SplitNumbers refuses a minus sign.
    if (time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
    return time;
}

TimeParts ParseTimeText(const std::string& text) {
    std::optional<TimeParts> time = ReadTimeText(text);
    if (!time) Malformed("time", text);
    return *time;
}

}  // namespace vtl
