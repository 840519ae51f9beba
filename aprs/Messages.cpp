// Until messages are handled, bulletins and messages addressed to us are only shown in the
// monitor window.
#include "aprs/Messages.h"

namespace vtl {

void ResetLastAckTime(Program&) {}
void StoreMessage(Program&) {}
void AcknowledgeMessage(Program&) {}

}  // namespace vtl
