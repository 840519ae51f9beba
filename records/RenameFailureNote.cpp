/*
 * Appends the fixed rename-failure text to WX.ERR as a CRLF-ended line.
 */
#include "program/Program.h"
#include "records/LogFiles.h"

namespace vtl {

void AppendRenameFailure(Program& program) {
    AppendToFile(program.paths.File("WX.ERR"), std::string(RenameFailureText) + "\r\n");
}

}  // namespace vtl
