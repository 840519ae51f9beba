/*
 * Derives the disk notice from writes still pending; a fault code other than DiskFull shows as
 * READONLY.
 */
#include "program/DiskState.h"

#include "program/Program.h"
#include "util/Error.h"

namespace vtl {

bool DiskFull(const Program& program) {
    return !program.keptWrites.empty() || program.tableSavesDeferred;
}

std::string DiskNotice(const Program& program) {
    if (!DiskFull(program)) return {};
    return program.diskFaultCode == err::DiskFull ? "DISKFULL" : "READONLY";
}

}  // namespace vtl
