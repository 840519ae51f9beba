// The operator's command keys. Each group is one table tried in order; a command that acts on
// the key empties the pass's key text, and what is left goes to the TNC.
#pragma once

#include <string>

#include "platform/KeyDecoder.h"  // ExtendedKey

namespace vtl {

struct Program;

enum class PassFlow { Continue, SkipToStationPort };

// Alt+E, Alt+Y, Alt+L, Alt+D, Alt+B, Alt+O, Alt+G, Alt+T (not offered in receive-only mode).
// After Alt+D the pass goes on at the station port.
PassFlow RunFirstCommandGroup(Program& program);
// Alt+U, Alt+R, Del, PgUp, Alt+H, Alt+A, Alt+S, Alt+F, Alt+J, Alt+W, Alt+Z, Alt+V, Alt+M, Alt+I,
// Alt+C, Alt+X.
void RunSecondCommandGroup(Program& program);
// PgDn: the last ten connects.
void ShowConnectLog(Program& program);

// Alt+G: asks for the greeting until the operator confirms it.
void CommandGreeting(Program& program);
// Alt+Z: the program's time of day from HHMMSS; a malformed time raises 5.
void CommandSetClock(Program& program);
// The time text of `kept` with the typed HHMMSS laid over it (possibly malformed).
std::string TypedTimeText(const std::string& kept, const std::string& answer);
// Alt+C: the log, WX.HST, BEACON.LOG and WX.ERR to CopyDrive.
void CopyLogFiles(Program& program);
// Alt+D: the shell, with the station port closed meanwhile.
void DosShell(Program& program);

}  // namespace vtl
