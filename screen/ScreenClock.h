// The on-screen clock: a text of the program's local time written straight into its cells
// every `interval` ticks by the platform's tick hook while it is switched on.
#pragma once

#include <string>

#include "platform/LocalClock.h"
#include "screen/Screen.h"

namespace vtl {

// How the clock shows the time and where; a row and column of 0 put it at the end of row 1.
struct ClockSettings {
    bool twentyFourHour = false;  // else "3:07:45pm"
    bool seconds = true;
    int interval = 9;  // ticks between two drawings, 1 to 255
    int row = ValuesRow;
    int column = ClockColumn;
    int attribute = 112;
};

inline constexpr bool ClockOn = true, ClockOff = false;

class ScreenClock {
public:
    ScreenClock(Screen& screen, const LocalClock& clock) : screen_(screen), clock_(clock) {}
    ~ScreenClock();
    ScreenClock(const ScreenClock&) = delete;
    ScreenClock& operator=(const ScreenClock&) = delete;

    void ClockSetup(const ClockSettings& settings);
    void ClockSwitch(bool on);
    bool Active() const { return active_; }

    // The clock's text for a time of day (" 3:07:45pm" in the program's settings).
    std::string ClockText(int hour, int minute, int second) const;

private:
    void Draw();

    Screen& screen_;
    const LocalClock& clock_;
    bool twentyFourHour_ = false, seconds_ = true;
    int width_ = ClockWidth, interval_ = 9, row_ = ValuesRow, column_ = ClockColumn, attribute_ = 112;
    bool active_ = false;
};

}  // namespace vtl
