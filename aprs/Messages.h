// APRS messages and bulletins: stored and acknowledged (composed: ui/ComposeMessage.h).
#pragma once

#include <string>

namespace vtl {

struct Program;
struct AprsMessage;
struct TncLineValue;

// The day change: the time of day starts again at 0, so the repeat guard must too.
void ResetLastAckTime(Program& program);
// Appends a received line to MSG.VTL under a header of the newest connect, the date and the
// time.
void StoreMessage(Program& program, const std::string& line);
// Above 256 KiB MSG.VTL drops its oldest lines, down to 192 KiB, at a line boundary.
void TrimMessageFile(const std::string& path);
// A monitored packet: a bulletin is stored, a message addressed to exactly this station's call
// is acknowledged and stored; every other line is left alone.
void ReceiveMessage(Program& program, const TncLineValue& line);
// The message of a monitored packet, to this station: acknowledged (every copy) and stored
// (once: not a repeat within three minutes of its last copy), unless it is an acknowledgement
// or rejection itself.
void AcknowledgeMessage(Program& program, const TncLineValue& line, const AprsMessage& message);

}  // namespace vtl
