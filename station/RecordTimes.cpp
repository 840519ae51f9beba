#include "station/RecordDecoding.h"

#include <cstdint>

#include "util/Numbers.h"

namespace vtl {

namespace {

std::string TwoDigits(std::int32_t value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

// Julian day number of January 1 of a Gregorian year.
std::int32_t JulianDayOfNewYear(std::int32_t year) {
    std::int32_t y = year + 4799;  // March-based year that holds this January
    return 1 + 306 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

}  // namespace

std::string RecordTimeText(float minutesAfterMidnight) {
    auto v = static_cast<std::int32_t>(RoundToInteger(minutesAfterMidnight));
    if (v < 0) v += 65536;
    std::int32_t hours = v / 60;
    std::int32_t minutes = v % 60;
    std::string text = "0" + std::to_string(hours) + ":" + TwoDigits(minutes);
    return text.substr(text.size() - 5);
}

std::string RecordDateText(float dayCount, int currentYear) {
    std::int32_t j = JulianDayOfNewYear(currentYear) +
                     static_cast<std::int32_t>(RoundToInteger(dayCount));
    // The station's own conversion, with 32-bit divisions that cut toward zero.
    std::int32_t p = 4 * j - 6884477;
    std::int32_t y = 100 * (p / 146097);
    std::int32_t q = (p % 146097) / 4;
    p = 4 * q + 3;
    y += p / 1461;
    q = (p % 1461) / 4 + 1;
    p = 5 * q - 3;
    std::int32_t k = p / 153 + 1;
    std::int32_t day = (p % 153) / 5 + 1;
    std::int32_t month = k < 11 ? k + 2 : k - 10;
    std::int32_t year = y + k / 11;
    return TwoDigits(month) + "/" + TwoDigits(day) + "/" + std::to_string(year);
}

}  // namespace vtl
