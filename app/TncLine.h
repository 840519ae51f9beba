// The TNC's text stream: one character per pass drawn in the monitor window (rows 1-12), kept in
// the scroll-back, assembled into TncLine and handed to the line consumers at each CR.
#pragma once

#include <string>

namespace vtl {

struct Program;

void HandleTncCharacter(Program& program);
void HandleTncLine(Program& program);
void CheckDisconnect(Program& program);
void CheckConnectTimeout(Program& program, const std::string& keyText);
// PgUp: the scroll-back, page by page.
void ShowScrollback(Program& program);

}  // namespace vtl
