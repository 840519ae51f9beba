// Until the WxNode commands are answered, a "//" line is taken and nothing is sent back.
#include "wxnode/CommandInterpreter.h"

namespace vtl {

void InterpretCommandLine(Program&) {}

}  // namespace vtl
