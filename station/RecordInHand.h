// The station record the program holds: the serial link's text and the reading parsed from it,
// kept together so that every reader after the link takes the values from the reading.
#pragma once

#include <string>

namespace vtl {

struct Program;

// The record becomes the one in hand, its reading parsed at once.
void TakeStationRecord(Program& program, std::string record);
// "&C" where the header begins: a complete record, not another output mode or a shifted one.
bool RecordHasHeader(const Program& program);
// "&C" anywhere in the record: the station sends complete records at all.
bool RecordShowsCompleteMode(const Program& program);
// The header and at least the first record's length.
bool RecordIsWhole(const Program& program);
// The station's rain of today set to 0 (it clears it itself, but late), in the text as well.
void ZeroRainToday(Program& program);

}  // namespace vtl
