// The fixed picture of the 80 x 25 screen: where each of its parts is, and its colours.
//
//   rows  1-12  the monitor window: the TNC's text
//   row     13  the header bar (the MSG mark, the indoor temperature at its end)
//   row     14  the bar of current values, the clock at columns 71-80
//   rows 15-22  the lower text region: update lines, heard weather, prompts
//   row     23  the bar of today's extremes
//   row     24  the status row: beacon, held packet, marks and notices, WxNode
//   row     25  the title row: version, accesses, how to quit
#pragma once

namespace vtl {

inline constexpr int MonitorTop = 1, MonitorBottom = 12;
inline constexpr int HeaderRow = 13;
inline constexpr int ValuesRow = 14;
inline constexpr int TextTop = 15, TextBottom = 22;
inline constexpr int ExtremesRow = 23;
inline constexpr int StatusRow = 24;
inline constexpr int TitleRow = 25;

// The header bar.
inline constexpr int IndoorTempColumn = 74;
// The bar of current values.
inline constexpr int WindColumn = 11, TempColumn = 24, BaromColumn = 37, HumidColumn = 45,
                     RainColumn = 53, DewPointColumn = 64;
inline constexpr int ClockColumn = 71, ClockWidth = 10;
// The bar of today's extremes.
inline constexpr int HighTempColumn = 2, LowTempColumn = 20, LowChillColumn = 40,
                     HighWindColumn = 61;
// The status row, left to right.
inline constexpr int BeaconColumn = 1, HeldColumn = 24, BeaconLogColumn = 34, NoticeColumn = 36,
                     AprsIsColumn = 44, TncDownColumn = 57, WxNodeColumn = 68;
// The title row.
inline constexpr int AccessesColumn = 25;

// The PC's colours (16 and above blink).
enum Color : int {
    Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
    DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12,
    LightMagenta = 13, Yellow = 14, White = 15,
};

struct Colors {
    int foreground;
    int background;
};
// The screen's own: the monitor window, the text region, the status rows.
inline constexpr Colors NormalColors{LightGrey, Blue};
// The text of the bars and of the windows drawn over the screen.
inline constexpr Colors BarColors{Black, LightGrey};
// What the terminal is left with at the exit.
inline constexpr Colors ExitColors{LightGrey, Black};

}  // namespace vtl
