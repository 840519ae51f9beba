// The first pass on a new date: close the log, [1st of month: MonthRollover], CurrentDate,
// the update cycle, the new header record, and the next update on the five-minute grid.
#pragma once

namespace vtl {

struct Program;

void DayChange(Program& program);

}  // namespace vtl
