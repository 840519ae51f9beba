// The keyboard commands that set the TNC up: Alt+F (INIT.TNC), Alt+I (its clock) and Alt+U
// (the digipeater path menu).
#pragma once

namespace vtl {

struct Program;

void CommandInitTnc(Program& program);
void CommandSetTncTime(Program& program);

// Without DIGI.VTL nothing happens; the key is taken either way.
void CommandDigiPaths(Program& program);

}  // namespace vtl
