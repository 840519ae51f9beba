// The settings of Q7WX.CFG, held for the whole run.
#pragma once

#include <string>

namespace vtl {

struct ConfigSettings {
    std::string TncPortName;        // "COM1" or "COM2"
    std::string TncBaud;            // "1200", "2400", "4800" or "9600"
    std::string Latitude;           // "DDmm.ddN"
    std::string Longitude;          // "DDDmm.ddW"
    int TempCorrection = 0;         // tenths of a degree Fahrenheit
    std::string KphDisplay;         // "N" mph, F, inHg; anything else km/h, C, mb
    std::string LogFileName;        // ends in ".LOG"
    std::string BeaconText;
    std::string RemoteControlCode;  // empty: no remote switch
    std::string MyCall;             // padded to nine characters, or "MYCALL" when empty
    // Line 11, optional: "STANDARD" sends today's APRS formats; "CLASSIC", or no line, the
    // classic ones (a new set-up answers STANDARD unless told otherwise).
    std::string AprsFormat;

    bool ShowsMph() const { return KphDisplay == "N"; }
    bool SendsStandardAprs() const { return AprsFormat == "STANDARD"; }
};

}  // namespace vtl
