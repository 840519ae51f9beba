// The station's values shown as soon as they change: decoding computes, the panel shows.
#pragma once

namespace vtl {

struct Program;

// The current record decoded (station/RecordDecoding.h), then the panel drawn.
void DecodeStationRecord(Program& program);
// The five-minute update cycle: the decode with its panel, the cycle's steps
// (station/UpdateCycle.h), and the panel again with the cycle's values.
void RunUpdateCycle(Program& program);

}  // namespace vtl
