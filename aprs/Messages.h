// APRS messages and bulletins: stored, acknowledged and composed.
#pragma once

namespace vtl {

struct Program;

void ResetLastAckTime(Program& program);
void StoreMessage(Program& program);
void AcknowledgeMessage(Program& program);

}  // namespace vtl
