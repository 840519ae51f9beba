// Whether the station directory is being ridden out (KeptWrites.h): the status row shows it.
#pragma once

#include <string>

namespace vtl {

struct Program;

// Something is waiting for the disk: kept appends or deferred saves.
bool DiskFull(const Program& program);
// What row 24 shows for it: "DISKFULL", "READONLY", or empty.
std::string DiskNotice(const Program& program);

}  // namespace vtl
