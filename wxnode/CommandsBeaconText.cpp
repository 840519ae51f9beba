// "//BTx %text%": x update cycles between beacons (1-12, below 1 switches the beacon off) and,
// after "%", a new beacon comment of up to 30 characters. The beacon is not switched on here.
#include <string>

#include "aprs/TncLineValue.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "util/Numbers.h"
#include "util/Text.h"
#include "wxnode/Commands.h"

namespace vtl {

namespace {
constexpr int BeaconTextLength = 30;
}

CommandResult SetBeaconIntervalText(Program& program, const TncLineValue& tncLine) {
    const std::string& line = tncLine.text;
    int p = TextFind(UpperText(line), "//BT");
    int interval = static_cast<int>(RoundToInteger(ParseNumber(TextSlice(line, p + 4, 2))));
    if (interval < 1) {
        interval = 0;
        program.BeaconOn = 0;
    } else if (interval > 12) {
        interval = 12;
    }
    program.BeaconInterval = interval;

    int percent = TextFind(line, "%");
    if (percent > 0) {
        std::string text = TextSlice(line, percent, BeaconTextLength);
        text.resize(static_cast<std::size_t>(RemoveChar(text, "%")));
        text.resize(static_cast<std::size_t>(RemoveChar(text, "\r")));
        // A control character would reach the TNC inside every beacon (Ctrl+C there would turn
        // the rest of the comment into a TNC command).
        std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
        program.config.BeaconText = text;
        if (text != "H+L") program.HighLowTextMode = 0;
    }
    RedrawStatusLineInPlace(program);
    return CommandResult::Continue;
}

}  // namespace vtl
