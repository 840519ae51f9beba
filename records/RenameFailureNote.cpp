#include "program/KeptWrites.h"
#include "program/Program.h"
#include "records/LogFiles.h"

namespace vtl {

void AppendRenameFailure(Program& program) {
    AppendOrKeep(program, program.paths.File("WX.ERR"), std::string(RenameFailureText) + "\r\n");
}

}  // namespace vtl
