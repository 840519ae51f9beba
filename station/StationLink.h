// The station's serial link: open, find, frame records by length, resynchronise on whole lines.
#pragma once

#include <string>

namespace vtl {

struct Program;

inline constexpr long StationBaud = 2400;
inline constexpr int StationBufferCapacity = 16382;

void OpenStationPort(Program& program);
// Waits up to 20 s for the first character; ends the program (ProgramExit) on time-out or key.
void FindStation(Program& program);
std::string ReadStationLine(Program& program);
// Two whole lines; the second becomes the record in hand (station/RecordInHand.h).
void ResyncStationRecord(Program& program);
// A record in hand without its header or shorter than the first one is replaced so.
void ResyncUnlessWhole(Program& program);
// Takes every waiting character; decodes each complete record at once and hands it to
// `showRecord` (the panel), so the screen always has the newest values. It never waits: a
// record that lost its framing is replaced by the next whole line as its characters come, and
// a station silent mid-record for two record times raises 24 once.
void PollStationPort(Program& program, void (*showRecord)(Program&));
// When a station silent in the middle of a record is to be reported; infinity otherwise.
double StationSilenceDeadline(const Program& program);

}  // namespace vtl
