// APRS messages and bulletins: stored, acknowledged and composed.
#pragma once

namespace vtl {

struct Program;

void ResetLastAckTime(Program& program);
void StoreMessage(Program& program);
void AcknowledgeMessage(Program& program);
// Alt+O: one message or bulletin composed and sent.
void ComposeMessage(Program& program);

}  // namespace vtl
