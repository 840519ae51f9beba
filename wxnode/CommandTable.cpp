/*
 * Holds the fixed list of remote commands and the test that decides whether a line asks for one.
 * The interpreter walks the list from the top, calling CommandMatches and then the entry's
 * handler, until a handler returns StopLine. In receive-only mode it quits at the first
 * NotReceiveOnly entry, so the AlsoReceiveOnly entries must stay together at the front.
 */
#include <array>

#include "aprs/TncLineValue.h"
#include "util/Text.h"
#include "wxnode/Commands.h"

namespace vtl {

namespace {

// Whether a command is answered in receive-only mode too.
constexpr bool AlsoReceiveOnly = true, NotReceiveOnly = false;

// The order is part of the behaviour: "//WX //BAR" answers with the pressure report first.
constexpr std::array<RemoteCommand, 17> Table = {{
    {"//MSG", CommandMatch::StartsUpper, AlsoReceiveOnly, StoreRemoteMessage},
    {"//DIGI", CommandMatch::StartsExact, AlsoReceiveOnly, SendTncCommand},
    {"//ALL", CommandMatch::Contains, AlsoReceiveOnly, SendHeardWeather},
    {"//BYE", CommandMatch::Contains, AlsoReceiveOnly, Disconnect},
    {"//STATUS", CommandMatch::Contains, NotReceiveOnly, SendNodeStatus},
    {"//CON", CommandMatch::Contains, NotReceiveOnly, SendConnectLog},
    {"//VER", CommandMatch::Contains, NotReceiveOnly, SendVersion},
    {"//ITEMP", CommandMatch::Contains, NotReceiveOnly, SendInsideTemp},
    {"//BUL", CommandMatch::Contains, NotReceiveOnly, SendBulletin},
    {"//BEACON", CommandMatch::Contains, NotReceiveOnly, ToggleBeacon},
    {"//TIME", CommandMatch::ContainsExact, NotReceiveOnly, TimeCommand},
    {"//BT", CommandMatch::Contains, NotReceiveOnly, SetBeaconIntervalText},
    {"//YES", CommandMatch::Contains, NotReceiveOnly, SendYesterdayReport},
    {"//LONG", CommandMatch::Contains, NotReceiveOnly, SendLongTermReport},
    {"//BAR", CommandMatch::Contains, NotReceiveOnly, SendPressureReport},
    {"//WX", CommandMatch::Contains, NotReceiveOnly, SendCurrentReport},
    {"//H", CommandMatch::Contains, NotReceiveOnly, SendHelp},
}};

}  // namespace

// The span points into Table, which has static storage, so it stays valid for the whole run.
std::span<const RemoteCommand> RemoteCommands() { return Table; }

bool CommandMatches(const RemoteCommand& command, const TncLineValue& tncLine) {
    const std::string& line = tncLine.text;
    switch (command.match) {
        case CommandMatch::Contains:
            // Only the line is upper-cased, so the table text must be in capitals; "//wx" then
            // finds "//WX". Positions count from 1, and 0 means not found.
            return TextFind(UpperText(line), command.text) > 0;
        case CommandMatch::StartsUpper:
            return UpperText(line).starts_with(command.text);
        case CommandMatch::StartsExact:
            // No case folding here: "//digi" does not match "//DIGI".
            return line.starts_with(command.text);
        case CommandMatch::ContainsExact:
            return TextFind(line, command.text) > 0;
    }
    return false;
}

}  // namespace vtl
