// The main weather panel: current values and extremes (the bars and status rows are
// program/StatusLine.h).
#pragma once

namespace vtl {

struct Program;

// The current values and extremes (rows 13, 14 and 23); nothing in receive-only mode.
void DrawPanel(Program& program);

}  // namespace vtl
