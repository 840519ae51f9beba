// The five-minute update cycle: change mask, hourly rain ring, wind chill from the gust, the
// update line in rows 15-22 and the history of the last 20 updates.
#pragma once

namespace vtl {

struct Program;

// The cycle after the record's decode: change mask, rain ring, the update line and the history.
// ui/StationView.h: RunUpdateCycle decodes first and shows the panel after both.
void AdvanceUpdateCycle(Program& program);

}  // namespace vtl
