// The five-minute update cycle: change mask, hourly rain ring, wind chill from the gust, the
// update line in rows 15-22 and the history of the last 20 updates.
#pragma once

namespace vtl {

struct Program;

void RunUpdateCycle(Program& program);

}  // namespace vtl
