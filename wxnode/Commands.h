// The "//" commands a connected station may give, one unit each, and the one table that lists
// them in the order they are tried. Every command whose test holds runs, so one line can carry
// several; a command may end the line's interpretation.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vtl {

struct Program;
struct TncLineValue;

enum class CommandMatch {
    Contains,       // the upper-cased line holds the text anywhere
    StartsUpper,    // the upper-cased line begins with it
    StartsExact,    // the line as received begins with it
    ContainsExact,  // the line as received holds it
};

enum class CommandResult { Continue, StopLine };

struct RemoteCommand {
    const char* text;
    CommandMatch match;
    bool inReceiveOnly;  // answered also in receive-only mode
    CommandResult (*run)(Program& program, const TncLineValue& line);
};

std::span<const RemoteCommand> RemoteCommands();
bool CommandMatches(const RemoteCommand& command, const TncLineValue& line);

CommandResult StoreRemoteMessage(Program& program, const TncLineValue& line);     // //MSG
CommandResult SendTncCommand(Program& program, const TncLineValue& line);         // //DIGI
CommandResult SendHeardWeather(Program& program, const TncLineValue& line);       // //ALL
CommandResult Disconnect(Program& program, const TncLineValue& line);             // //BYE
CommandResult SendNodeStatus(Program& program, const TncLineValue& line);         // //STATUS
CommandResult SendConnectLog(Program& program, const TncLineValue& line);         // //CON
CommandResult SendVersion(Program& program, const TncLineValue& line);            // //VER
CommandResult SendInsideTemp(Program& program, const TncLineValue& line);         // //ITEMP
CommandResult SendBulletin(Program& program, const TncLineValue& line);           // //BUL
CommandResult ToggleBeacon(Program& program, const TncLineValue& line);           // //BEACON
CommandResult TimeCommand(Program& program, const TncLineValue& line);            // //TIME
CommandResult SetBeaconIntervalText(Program& program, const TncLineValue& line);  // //BTx %text%
CommandResult SendYesterdayReport(Program& program, const TncLineValue& line);    // //YES
CommandResult SendLongTermReport(Program& program, const TncLineValue& line);     // //LONG
CommandResult SendPressureReport(Program& program, const TncLineValue& line);     // //BAR
CommandResult SendCurrentReport(Program& program, const TncLineValue& line);      // //WX
CommandResult SendHelp(Program& program, const TncLineValue& line);               // //H

// One reply line to the TNC. Stored texts (connect log entries, heard lines) may still end with
// their carriage return; it is not sent twice.
void SendReply(Program& program, const std::string& text);
void SendLines(Program& program, const std::vector<std::string>& lines);
// Sends every line of an optional text file of the station directory, at most `limit`; false
// when the file does not exist.
bool SendTextFile(Program& program, const char* name, int limit);

}  // namespace vtl
