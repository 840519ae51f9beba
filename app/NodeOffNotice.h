// The notice of a disconnect while the WxNode is off: a framed "Wx Node is OFF" with a tone,
// taken down after two seconds by the main loop, which serves the ports meanwhile.
#pragma once

namespace vtl {

struct Program;

void ShowNodeOffNotice(Program& program);
// Takes the notice down once its time is over; the cells drawn over it since are kept.
void ServeNodeOffNotice(Program& program);
// Monotonic time the notice ends, Forever when none is shown.
double NextNoticeDeadline(const Program& program);

}  // namespace vtl
