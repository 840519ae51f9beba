// The command mode of the simulated TNC: one typed line in, a reply and an action out.
// Commands may be abbreviated down to their shortest form (U for UNPROTO, MY for MYCALL,
// M for MONITOR, D for DISCONNECT, DA for DAYTIME, K for CONVERSE). A parameter command
// without a value shows it ("MONITOR ON"); with one it sets it and answers with the old value
// ("MONITOR was OFF"). Unknown commands get "?EH", bad values "?bad".
#pragma once

#include <string>
#include <vector>

#include "sim/SimCalendar.h"

namespace vtl {

enum class TncAction { None, Converse, Disconnect, SetClock, ShowClock };

struct TncCommandResult {
    TncAction action = TncAction::None;
    std::vector<std::string> replies;  // lines, each sent with a CR
    CivilTime clock;                   // for SetClock
};

class TncCommandInterpreter {
public:
    explicit TncCommandInterpreter(const std::string& myCall);

    TncCommandResult Execute(const std::string& line);

    // A parameter by its full name ("UNPROTO", "MONITOR").
    const std::string& Parameter(const std::string& name) const;
    bool On(const std::string& name) const { return Parameter(name) == "ON"; }
    // The unproto destination and digipeaters as a header path: "APRS,WIDE,RELAY".
    std::string UnprotoPath() const;

private:
    struct Setting {
        std::string name;
        std::string value;
    };
    std::vector<Setting> settings_;
};

// "yymmddhhmmss" as a date and time; false when it is not twelve digits of a real moment.
bool ParseTncDaytime(const std::string& digits, CivilTime& time);

}  // namespace vtl
