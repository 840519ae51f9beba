// Set-up lines sent to the TNC on the operator's command: the lines of INIT.TNC and the
// TNC's date-and-time command.
#pragma once

#include <string>

namespace vtl {

struct Program;

// Every field of INIT.TNC as one line, without pauses; nothing when the file is missing.
// A command holding a comma is written in double quotes in the file.
void SendInitFile(Program& program);

// "DA " and YYMMDDHHMMSS of the program's clock: "DA 961221134509".
std::string TncTimeCommand(Program& program);
void SetTncTime(Program& program);

}  // namespace vtl
