/*
 * Appends received text to TMP.VTL, writing each carriage return as CR CR LF and copying the other
 * bytes unchanged.
 */
#include "program/Program.h"
#include "records/LogFiles.h"
#include "util/FileAppend.h"

namespace vtl {

void AppendTmpVtl(Program& program, const std::string& receivedText) {
    std::string bytes;
    bytes.reserve(receivedText.size() + receivedText.size() / 8);
    for (char c : receivedText) {
        bytes.push_back(c);
        if (c == '\r') bytes += "\r\n";
    }
    AppendToFile(program.paths.File("TMP.VTL"), bytes);
}

}  // namespace vtl
