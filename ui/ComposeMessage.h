// Alt+O: one APRS message or bulletin composed in a window and sent on confirmation.
#pragma once

namespace vtl {

struct Program;

// The dialog of Alt+O: one message or bulletin composed and sent. Runs in an open window.
void ComposeMessage(Program& program);
// Alt+O: the dialog in its framed window, the screen restored afterwards.
void CommandComposeMessage(Program& program);

}  // namespace vtl
