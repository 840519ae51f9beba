#include <utility>

#include "program/Program.h"
#include "program/Waits.h"
#include "screen/ScreenLayout.h"
#include "ui/PopupWindows.h"

namespace vtl {

namespace {

constexpr int RowsPerColumn = 22;
constexpr int RightColumnShift = 40;
const char* const Prompt = "Stations heard.                        Press Any key...";

// Bubble passes until one exchanges nothing; std::string compares by character code and puts
// a call before the longer calls it begins.
void SortTrafficByCall(TrafficTableData& table) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 1; i < table.TrafficCount; ++i) {
            if (table.entries[i].Call > table.entries[i + 1].Call) {
                std::swap(table.entries[i], table.entries[i + 1]);
                exchanged = true;
            }
        }
    }
}

void PrintEntry(Screen& screen, const TrafficEntry& entry, int shift) {
    std::string mark = entry.HeardMark == 1 ? "*" : entry.HeardMark == 2 ? "#" : "";
    std::string weather =
        entry.WxReportCount != 0 ? FormatPicture(" (###)", entry.WxReportCount) : "";
    screen.Print({entry.Call + mark, Tab{11 + shift}, FormatPicture("####", entry.PacketCount),
                  weather, Tab{22 + shift}, entry.FirstHeard, Tab{30 + shift}, entry.LastHeard},
                 LineEnd::Join);
}

// Entries first.. on rows 1-22 from column 1, up to the first empty call; true when all 22
// rows were filled.
bool LeftColumn(Program& program, int first) {
    for (int row = 1; row <= RowsPerColumn; ++row) {
        const TrafficEntry& entry = program.TrafficTable.entries[first + row - 1];
        if (entry.Call.empty()) return false;
        program.screen.MoveCursor(row, 1);
        PrintEntry(program.screen, entry, 0);
    }
    return true;
}

// The same from column 40; true when all 22 rows were filled. The last column of the table
// skips empty entries instead.
bool RightColumn(Program& program, int first, bool skipEmpty) {
    bool full = true;
    for (int row = 1; row <= RowsPerColumn; ++row) {
        program.screen.MoveCursor(row, RightColumnShift);
        const TrafficEntry& entry = program.TrafficTable.entries[first + row - 1];
        if (entry.Call.empty()) {
            if (!skipEmpty) return false;
            full = false;
            continue;
        }
        PrintEntry(program.screen, entry, RightColumnShift);
    }
    return full;
}

constexpr bool LastPage = true, MorePages = false;

bool ShowPage(Program& program, int first, bool lastPage) {
    program.screen.ClearWindow();
    return LeftColumn(program, first) &&
           RightColumn(program, first + RowsPerColumn, lastPage);
}

void PromptAndWait(Program& program) {
    program.screen.MoveCursor(ExtremesRow, 1);
    program.screen.Print({Prompt});
    WaitKeyOrWork(program, program.keyText);
}

}  // namespace

void TrafficWindow(Program& program) {
    SortTrafficByCall(program.TrafficTable);
    program.screen.SetColors(NormalColors);
    bool firstPageFull = ShowPage(program, 1, MorePages);
    if (firstPageFull) {
        PromptAndWait(program);
        if (program.keyText == "\x1b" || program.TrafficTable.entries[45].Call.empty()) return;
        ShowPage(program, 2 * RowsPerColumn + 1, LastPage);
    }
    PromptAndWait(program);
}

}  // namespace vtl
