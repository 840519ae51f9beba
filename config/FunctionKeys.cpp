// Until function-key texts and place names are read, function keys go to the TNC as extended
// keys and heard stations are shown by call sign only.
#include "config/FunctionKeys.h"

namespace vtl {

void LoadFunctionKeys(Program&) {}
void LoadLocations(Program&) {}

}  // namespace vtl
