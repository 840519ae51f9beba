// The weather files: the binary log (a header record at start-up and at each new date, a change
// record after every scheduled update), the daily line of WX.HST, the scroll-back save TMP.VTL
// and the rename note in WX.ERR.
//
// Binary log layout (16-bit words low byte first, no padding):
//   header  246, time/2 s (word), date (word), 5, long-term rain (word), rain today (word),
//           gust sector, gust km/h, outdoor F+56, indoor F+56, pressure inHg/100 (word; 255,255
//           none), humidity, second humidity (255 none)                              18 bytes
//   update  change mask, then per set bit: 64 sector, 32 gust, 16 outdoor+indoor, 8 rain
//           (word), 4 pressure (word; 0 none), 2 both humidities                    1-11 bytes
#pragma once

#include <string>

#include "program/StationReading.h"
#include "util/DateTimeText.h"

namespace vtl {

struct Program;

// The records as bytes, from the station's reading as it stands (the caller applies the
// midnight rule). The header takes its time and date from `now`.
std::string LogHeaderBytes(const StationReading& reading, const LocalTime& now);
std::string LogUpdateBytes(const StationReading& reading, int changeMask);

// At 00:00 (hour and minute) the rain of today is logged, and kept, as 0 until the next
// record arrives: the station may not have cleared its count yet.
void ApplyMidnightRule(Program& program);

std::string LogFilePath(const Program& program);

// Opens the log if needed and appends the header record.
void WRITELOGDATE(Program& program);
// Appends the update record of the last cycle and clears the change mask.
void WriteUpdateLogRecord(Program& program);
// Puts what was written on the disk, closes the log and opens it again for appending.
void ReopenLog(Program& program);

// The day's line of WX.HST, with its CR LF.
std::string DailySummaryLine(const Program& program);
void WriteDailySummary(Program& program);

// Appends the received text to TMP.VTL: every character as received, CR LF after each CR.
void AppendTmpVtl(Program& program, const std::string& receivedText);

inline constexpr const char* RenameFailureText = "UNABLE TO RE-NAME MONTHLY FILE... Already exists";
void AppendRenameFailure(Program& program);

}  // namespace vtl
