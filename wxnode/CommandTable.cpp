#include <array>

#include "aprs/TncLineValue.h"
#include "util/Text.h"
#include "wxnode/Commands.h"

namespace vtl {

namespace {

// The order is part of the behaviour: "//WX //BAR" answers with the pressure report first.
constexpr std::array<RemoteCommand, 17> Table = {{
    {"//MSG", CommandMatch::StartsUpper, true, StoreRemoteMessage},
    {"//DIGI", CommandMatch::StartsExact, true, SendTncCommand},
    {"//ALL", CommandMatch::Contains, true, SendHeardWeather},
    {"//BYE", CommandMatch::Contains, true, Disconnect},
    {"//STATUS", CommandMatch::Contains, false, SendNodeStatus},
    {"//CON", CommandMatch::Contains, false, SendConnectLog},
    {"//VER", CommandMatch::Contains, false, SendVersion},
    {"//ITEMP", CommandMatch::Contains, false, SendInsideTemp},
    {"//BUL", CommandMatch::Contains, false, SendBulletin},
    {"//BEACON", CommandMatch::Contains, false, ToggleBeacon},
    {"//TIME", CommandMatch::ContainsExact, false, TimeCommand},
    {"//BT", CommandMatch::Contains, false, SetBeaconIntervalText},
    {"//YES", CommandMatch::Contains, false, SendYesterdayReport},
    {"//LONG", CommandMatch::Contains, false, SendLongTermReport},
    {"//BAR", CommandMatch::Contains, false, SendPressureReport},
    {"//WX", CommandMatch::Contains, false, SendCurrentReport},
    {"//H", CommandMatch::Contains, false, SendHelp},
}};

}  // namespace

std::span<const RemoteCommand> RemoteCommands() { return Table; }

bool CommandMatches(const RemoteCommand& command, const TncLineValue& tncLine) {
    const std::string& line = tncLine.text;
    switch (command.match) {
        case CommandMatch::Contains:
            return TextFind(UpperText(line), command.text) > 0;
        case CommandMatch::StartsUpper:
            return UpperText(line).starts_with(command.text);
        case CommandMatch::StartsExact:
            return line.starts_with(command.text);
        case CommandMatch::ContainsExact:
            return TextFind(line, command.text) > 0;
    }
    return false;
}

}  // namespace vtl
