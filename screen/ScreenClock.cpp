#include "screen/ScreenClock.h"

#include <cstdint>

namespace vtl {

namespace {

// Two digits; a leading zero shows as `lead`.
std::string Digits(int value, char lead) {
    value = ((value % 100) + 100) % 100;
    std::string text{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    if (text[0] == '0') text[0] = lead;
    return text;
}

}  // namespace

ScreenClock::~ScreenClock() { ClockSwitch(ClockOff); }

// The fast-write flag has no counterpart here: cell writes never wait for the display.
void ScreenClock::ClockSetup(const ClockSettings& settings) {
    const int interval = settings.interval;
    twentyFourHour_ = settings.twentyFourHour;
    seconds_ = settings.seconds;
    width_ = ClockWidth - (seconds_ ? 0 : 3) - (twentyFourHour_ ? 2 : 0);
    interval_ = interval < 1 ? 9 : interval > 255 ? 255 : interval;
    if (settings.row == 0 && settings.column == 0) {
        row_ = 1;
        column_ = ScreenColumns - width_;
    } else {
        row_ = settings.row;
        column_ = settings.column;
    }
    attribute_ = settings.attribute;
}

void ScreenClock::ClockSwitch(bool on) {
    if (on == active_) return;
    Platform& platform = screen_.GetPlatform();
    if (on) {
        platform.SetTickHook(interval_, [this] { Draw(); });
        active_ = true;
        return;
    }
    active_ = false;
    platform.SetTickHook(0, {});
    Draw();  // now inactive: blanks
}

std::string ScreenClock::ClockText(int hour, int minute, int second) const {
    if (hour >= 24) hour = 0;
    const char* suffix = "";
    if (!twentyFourHour_) {
        suffix = hour >= 12 ? "pm" : "am";
        hour %= 12;
        if (hour == 0) hour = 12;
    }
    std::string text = Digits(hour, ' ') + ":" + Digits(minute, '0');
    if (seconds_) text += ":" + Digits(second, '0');
    return text + suffix;
}

// Runs from the tick hook: only the clock's own cells change, never the cursor or the colours.
void ScreenClock::Draw() {
    std::string text(width_, ' ');
    if (active_) {
        LocalTime now = clock_.Now();
        text = ClockText(now.hour, now.minute, now.second);
    }
    CellGrid& cells = screen_.Cells();
    auto attr = static_cast<std::uint8_t>(attribute_);
    for (int i = 0; i < width_; ++i) {
        int column = column_ + i;
        if (row_ >= 1 && row_ <= ScreenRows && column >= 1 && column <= ScreenColumns)
            CellAt(cells, row_, column) = Cell{static_cast<std::uint8_t>(text[i]), attr};
    }
}

}  // namespace vtl
