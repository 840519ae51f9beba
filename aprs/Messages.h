// APRS messages and bulletins: stored, acknowledged and composed.
#pragma once

namespace vtl {

struct Program;

// The day change: the time of day starts again at 0, so the repeat guard must too.
void ResetLastAckTime(Program& program);
// Appends TncLine to MSG.VTL under a header of the newest connect, the date and the time.
void StoreMessage(Program& program);
// TncLine holds a message to this station: acknowledged and stored, unless it is an
// acknowledgement itself or a repeat within three minutes.
void AcknowledgeMessage(Program& program);
// The dialog of Alt+O: one message or bulletin composed and sent. Runs in an open window.
void ComposeMessage(Program& program);
// Alt+O: the dialog in its framed window, the screen restored afterwards.
void CommandComposeMessage(Program& program);

}  // namespace vtl
