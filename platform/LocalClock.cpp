/*
 * Keeps a settable clock as an offset from the system's wall clock. Reading adds the offset to
 * RealNow and breaks the result into local time; setting works out the wanted calendar moment with
 * mktime and stores its distance from RealNow. The offset is held as whole seconds, possibly
 * negative, and a fraction from 0 up to 1, so one carry or borrow is enough on either path.
 */
#include "platform/LocalClock.h"

#include <ctime>

#include "util/Error.h"

namespace vtl {

LocalTime LocalTimeAt(std::time_t seconds) {
    std::tm parts{};
    localtime_r(&seconds, &parts);
    LocalTime local;
    local.year = parts.tm_year + 1900;
    local.month = parts.tm_mon + 1;
    local.day = parts.tm_mday;
    local.hour = parts.tm_hour;
    local.minute = parts.tm_min;
    local.second = parts.tm_sec;
    local.weekday = parts.tm_wday;
    local.yearDay = parts.tm_yday;
    return local;
}

namespace {

struct Instant {
    std::int64_t seconds;
    double fraction;  // 0 <= fraction < 1
};

Instant Shifted(const WallTime& real, std::int64_t offsetSeconds, double offsetFraction) {
    Instant at{real.seconds + offsetSeconds, real.nanos / 1e9 + offsetFraction};
    // Both fractions are below 1, so at most one second carries: 0.6 + 0.7 becomes 0.3 and one
    // second more.
    if (at.fraction >= 1.0) {
        at.fraction -= 1.0;
        ++at.seconds;
    }
    return at;
}

LocalTime Broken(const Instant& at) {
    LocalTime local = LocalTimeAt(static_cast<std::time_t>(at.seconds));
    local.fraction = at.fraction;
    return local;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, 1900 is not. The month must be 1 to 12, as it indexes the table;
    // SetDate checks it first.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The wanted local time as a calendar time, following TZ and its daylight-saving rules.
std::time_t Calendar(int year, int month, int day, int hour, int minute, int second) {
    std::tm wanted{};
    wanted.tm_year = year - 1900;
    wanted.tm_mon = month - 1;
    wanted.tm_mday = day;
    wanted.tm_hour = hour;
    wanted.tm_min = minute;
    wanted.tm_sec = second;
    // A negative value has mktime work out whether daylight saving applies on that date.
    wanted.tm_isdst = -1;
    return std::mktime(&wanted);
}

// The offset that makes `real` read as `wanted` + `wantedFraction`.
void SetOffset(const WallTime& real, std::time_t wanted, double wantedFraction,
               std::int64_t& offsetSeconds, double& offsetFraction) {
    offsetSeconds = static_cast<std::int64_t>(wanted) - real.seconds;
    offsetFraction = wantedFraction - real.nanos / 1e9;
    // Borrows a second to keep the fraction from going negative. Real 100.75 and wanted 50.25 give
    // -50 and -0.5, stored as -51 and 0.5; adding them back gives 50.25.
    if (offsetFraction < 0.0) {
        offsetFraction += 1.0;
        --offsetSeconds;
    }
}

}  // namespace

LocalTime LocalClock::Now() const {
    return Broken(Shifted(platform_.RealNow(), offsetSeconds_, offsetFraction_));
}

std::time_t LocalClock::UtcNow() const {
    return static_cast<std::time_t>(
        Shifted(platform_.RealNow(), offsetSeconds_, offsetFraction_).seconds);
}

void LocalClock::SetDate(const DateParts& date) {
    if (date.year < 1900 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month)) {
        RaiseError(err::InvalidArgument, "impossible date");
    }
    // One reading of the clock serves both the current time of day and the new offset, so no time
    // slips in between.
    const WallTime real = platform_.RealNow();
    const LocalTime now = Broken(Shifted(real, offsetSeconds_, offsetFraction_));
    const std::time_t wanted =
        Calendar(date.year, date.month, date.day, now.hour, now.minute, now.second);
    SetOffset(real, wanted, now.fraction, offsetSeconds_, offsetFraction_);
}

void LocalClock::SetTime(const TimeParts& time) {
    if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 ||
        time.second > 59) {
        RaiseError(err::InvalidArgument, "impossible time of day");
    }
    const WallTime real = platform_.RealNow();
    const LocalTime now = Broken(Shifted(real, offsetSeconds_, offsetFraction_));
    const std::time_t wanted =
        Calendar(now.year, now.month, now.day, time.hour, time.minute, time.second);
    // The old offset still gives the current date, so it is replaced only after `wanted` is known;
    // the 0.0 starts the new second exactly.
    SetOffset(real, wanted, 0.0, offsetSeconds_, offsetFraction_);
}

void SetDateText(LocalClock& clock, const std::string& text) { clock.SetDate(ParseDateText(text)); }

void SetTimeText(LocalClock& clock, const std::string& text) { clock.SetTime(ParseTimeText(text)); }

}  // namespace vtl
