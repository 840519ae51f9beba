// LONG.VTL: the operator's own long-term records, laid over the station's.
#pragma once

namespace vtl {

struct Program;

// Overwrites members of LongTermRecords from LONG.VTL when it exists; false when it does not.
bool ApplyLongTermFile(Program& program);

}  // namespace vtl
