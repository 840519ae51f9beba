/*
 * Adds RenameFailureText, closed with CR LF, to the error record.
 */
#include "program/ErrorTrap.h"
#include "program/Program.h"
#include "records/LogFiles.h"

namespace vtl {

void AppendRenameFailure(Program& program) {
    AppendErrorRecord(program, std::string(RenameFailureText) + "\r\n");
}

}  // namespace vtl
