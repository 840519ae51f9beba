// The calendar of the weather files: the 23:55 accounts (WX.HST line, YTD.DAT), the log reopened
// twice an hour, the change of date with its new header record, and the monthly log rename.
//
//   update at hh:25 / hh:55 (beacon interval not 0) -> DailyStep: at 23:55 WX.HST + YTD.DAT,
//                                                      always ReopenLog
//   first pass on a new date -> DayChange (app/DayChange.h), which calls MonthRollover on the
//                               1st of a month
#pragma once

#include <string>

namespace vtl {

struct Program;

std::string RainTotalsPath(const Program& program);
// YTD.DAT is never created here: each of these does nothing when it does not exist.
void LoadRainTotals(Program& program);
void WriteRainTotals(Program& program, float monthTotal, float yearTotal);
// The 23:55 carry: the file gets the totals with today's rain, then the totals take it too.
void CarryRainTotals(Program& program);

// The log's monthly name for a date text "MM-DD-YYYY": "MMYY.LOG".
std::string MonthlyLogName(const std::string& dateText);

void DailyStep(Program& program);
void MonthRollover(Program& program);

// At start-up: whether a month rollover was cut short (the last month's log exists, and the
// log is missing or holds no header of this month), and the rest of it: the month's rain
// reset. The caller writes the header, which marks the rollover done.
bool RolloverCutShort(const Program& program);
void FinishCutRollover(Program& program);

}  // namespace vtl
