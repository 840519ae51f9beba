// "//TIME?" reports the station's and the program's clocks. "//TIME hhmmss[MMDDYY]" sets the
// program's clock (its offset; the system clock is never touched), then reopens the log with a
// header record and aligns the next update to a five-minute mark again.
#include <cctype>
#include <optional>
#include <string>

#include "aprs/TncLineValue.h"
#include "program/Program.h"
#include "program/Schedule.h"
#include "records/LogFiles.h"
#include "records/RemoteReports.h"
#include "util/DateTimeText.h"
#include "util/Numbers.h"
#include "util/Text.h"
#include "wxnode/Commands.h"

namespace vtl {

namespace {

bool AllDigits(const std::string& text) {
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void ReportClocks(Program& program) {
    int minutes = program.stationReading.stationClockMinuteOfDay.value_or(0);
    SendReply(program, ItemsText({"ULTIMETER TIME IS ", static_cast<int>(FloorOf(minutes / 60.0)),
                                  ":", minutes % 60}));
    SendReply(program, "DOS time is " + TimeText(program.clock.Now()));
}

// Both texts are checked before either is set, so a bad date leaves the clock as it was; a
// refused setting is answered, never an error of its own.
bool SetClock(Program& program, const std::string& line, int p) {
    std::string hours = TextSlice(line, p + 7, 2), minutes = TextSlice(line, p + 9, 2),
                seconds = TextSlice(line, p + 11, 2);
    if (hours.size() + minutes.size() + seconds.size() != 6 ||
        !AllDigits(hours + minutes + seconds)) {
        return false;
    }
    std::string month = TextSlice(line, p + 13, 2), day = TextSlice(line, p + 15, 2),
                year = TextSlice(line, p + 17, 2);
    bool withDate = month.size() + day.size() + year.size() == 6;
    std::optional<TimeParts> time = ReadTimeText(hours + ":" + minutes + ":" + seconds);
    if (!time) return false;
    std::optional<DateParts> date;
    if (withDate) {
        // Two digits of the year: 80-99 are this program's first century, 00-79 its second.
        if (!AllDigits(year)) return false;
        std::string century = std::stoi(year) >= 80 ? "19" : "20";
        date = ReadDateText(month + "/" + day + "/" + century + year);
        if (!date) return false;
    }
    program.clock.SetTime(*time);
    if (date) program.clock.SetDate(*date);
    return true;
}

void RealignSchedule(Program& program) {
    program.logFile.Close();
    program.LogFileOpen = 0;
    WRITELOGDATE(program);
    LocalTime now = program.clock.Now();
    int u = now.minute % 10;
    double delay = (u >= 5 ? (10 - u) * 60 : (5 - u) * 60) - now.second / 2.0;
    RestartUpdateCount(program);
    SetUpdateDelay(program, static_cast<int>(RoundToInteger(delay)));
}

}  // namespace

CommandResult TimeCommand(Program& program, const TncLineValue& tncLine) {
    const std::string& line = tncLine.text;
    if (TextFind(line, "?") > 0) {
        ReportClocks(program);
        return CommandResult::Continue;
    }
    int p = TextFind(UpperText(line), "//TIME");
    if (SetClock(program, line, p)) {
        LocalTime now = program.clock.Now();
        SendReply(program, ItemsText({DateText(now), Zone{}, TimeText(now)}));
        SendReply(program, "By " + program.ConnectLog[1]);
    } else {
        SendReply(program, "Invalid Entry");
    }
    RealignSchedule(program);
    return CommandResult::Continue;
}

}  // namespace vtl
