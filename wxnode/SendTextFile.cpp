/*
 * Sends a file's lines as replies until the limit or its end; false means the file does not exist,
 * not that it was empty.
 */
#include "program/Program.h"
#include "util/File.h"
#include "util/FileUtil.h"
#include "wxnode/Commands.h"

namespace vtl {

bool SendTextFile(Program& program, const char* name, int limit) {
    std::string path = program.paths.File(name);
    if (FileExists(path) == 0) return false;
    File file(path, File::Mode::Read);
    for (int sent = 0; sent < limit && !file.AtEnd(); ++sent) SendReply(program, ReadLine(file));
    return true;
}

}  // namespace vtl
