// The operator's command keys. Each group is one table tried in order; a command that acts on
// the key empties the pass's key text, and what is left goes to the TNC.
#pragma once

#include <string>

namespace vtl {

struct Program;

enum class PassFlow { Continue, SkipToStationPort };

// Alt+E, Alt+Y, Alt+L, Alt+D, Alt+B, Alt+O, Alt+G, Alt+T (not offered in receive-only mode).
PassFlow RunFirstCommandGroup(Program& program);
// Alt+U, Alt+R, Del, PgUp, Alt+H, Alt+A, Alt+S, Alt+F, Alt+J, Alt+W, Alt+Z, Alt+V, Alt+M, Alt+I,
// Alt+C, Alt+X.
void RunSecondCommandGroup(Program& program);
// PgDn: the last ten connects.
void ShowConnectLog(Program& program);

// The key text of an extended key with this scan code.
inline std::string ExtendedKey(int scanCode) { return std::string(1, '\0') + char(scanCode); }

}  // namespace vtl
