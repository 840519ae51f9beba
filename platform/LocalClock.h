// The program's local time: the system's local time (TZ) plus the program's own offset. The
// operator and remote stations set the date and time by moving the offset only; the system
// clock is never touched.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/Platform.h"
#include "util/DateTimeText.h"

namespace vtl {

// The system's local time of a moment (time zone and daylight saving as the system keeps them).
LocalTime LocalTimeAt(std::time_t seconds);

class LocalClock {
public:
    explicit LocalClock(Platform& platform) : platform_(platform) {}

    LocalTime Now() const;
    // The same instant as Now(), as seconds since the epoch: the program's UTC.
    std::time_t UtcNow() const;
    // Keep the time of day, change the date / keep the date, change the time (hundredths 0).
    void SetDate(const DateParts& date);
    void SetTime(const TimeParts& time);
    std::int64_t OffsetSeconds() const { return offsetSeconds_; }

private:
    Platform& platform_;
    std::int64_t offsetSeconds_ = 0;
    double offsetFraction_ = 0.0;
};

// Sets the date or time from the program's texts; raises error 5 when malformed.
void SetDateText(LocalClock& clock, const std::string& text);
void SetTimeText(LocalClock& clock, const std::string& text);

}  // namespace vtl
