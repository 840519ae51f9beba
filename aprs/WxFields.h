// The weather fields that follow a weather station's position (or a positionless report's
// time): a letter and a number of fixed width each, in any order, up to the first text that is
// no field (the software tag and the comment). Read once into named texts: each holds the
// digits as they stand in the packet, "..." when the sender marked the value missing (dots or
// blanks), and is empty when the packet has no such field. The classic layout of this
// program's own packets ("/T", "R", a four-digit "b", "h100", the temperature without padding)
// is read as well.
#pragma once

#include <string>
#include <string_view>

namespace vtl {

struct WxFields {
    std::string direction;     // degrees
    std::string speed;         // sustained wind, mph
    std::string gust;          // mph
    std::string temperature;   // degrees F, may carry a minus sign
    std::string rainHour;      // hundredths of an inch, last hour
    std::string rainDay;       // "p": last 24 hours
    std::string rainMidnight;  // "P": since midnight
    std::string humidity;      // percent; "00" (as sent) is 100
    std::string pressure;      // "b": five digits are tenths of a millibar, four the classic rule
    std::string millibars;     // classic "/B": three digits, millibars without the leading 1
};

// Whether a field text stands for a value the sender did not have.
bool IsMissingField(const std::string& text);

// What `text` starts with: "DDD/SSS" (direction and speed), or the fields themselves.
enum class WxStart { Wind, Fields };
WxFields ReadWxFields(std::string_view text, WxStart start);

}  // namespace vtl
