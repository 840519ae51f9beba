// The command mode of a text-mode TNC, shared by the simulated TNC and the virtual one in front
// of a network TNC: one typed line in, a reply and an action out.
// Commands may be abbreviated down to their shortest form (U for UNPROTO, MY for MYCALL,
// M for MONITOR, D for DISCONNECT, DA for DAYTIME, K for CONVERSE). A parameter command
// without a value shows it ("MONITOR ON"); with one it sets it and answers with the old value
// ("MONITOR was OFF"). Unknown commands get "?EH", bad values "?bad": MYCALL must be a call
// sign (with an SSID of 0-15), UNPROTO a destination call and at most eight digipeaters.
#pragma once

#include <string>
#include <vector>


namespace vtl {

// A moment as "DA yymmddhhmmss" gives it (years 70-99 are 19xx).
struct TncDaytime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

enum class TncAction { None, Converse, Disconnect, SetClock, ShowClock };

struct TncCommandResult {
    TncAction action = TncAction::None;
    std::vector<std::string> replies;  // lines, each sent with a CR
    TncDaytime clock;                  // for SetClock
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
    // The same as call signs, destination first.
    std::vector<std::string> UnprotoCalls() const;

private:
    struct Setting {
        std::string name;
        std::string value;
    };
    std::vector<Setting> settings_;
};

// "yymmddhhmmss" as a date and time; false when it is not twelve digits of a real moment.
bool ParseTncDaytime(const std::string& digits, TncDaytime& time);

}  // namespace vtl
