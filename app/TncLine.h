// The TNC's text stream: one character per pass drawn in the monitor window (rows 1-12), kept in
// the scroll-back, assembled into TncLine and handed to the line consumers at each CR.
#pragma once

#include <string>

namespace vtl {

struct Program;
struct TncLineValue;

// Draws one character at the monitor window's cursor, as a character from the TNC is drawn;
// `previous` is the one drawn before it (an LF right after a CR begins no second row).
void DrawMonitorCharacter(Program& program, char c, char previous);
// Returns the character taken (after the backspace rule), -1 when none was waiting.
int HandleTncCharacter(Program& program);
void HandleTncLine(Program& program, const TncLineValue& line);
// True when a disconnect was acted on.
bool CheckDisconnect(Program& program);
void CheckConnectTimeout(Program& program, const std::string& keyText);
// PgUp: the scroll-back, page by page.
void ShowScrollback(Program& program);

}  // namespace vtl
