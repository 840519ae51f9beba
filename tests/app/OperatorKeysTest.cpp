// The keyboard and the TNC share one command line: the operator's typed line, the command keys
// and the program's own transmissions, as the TNC receives them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>

#include "platform/KeyDecoder.h"
#include "support/ProgramRig.h"
#include "util/Text.h"

namespace vtl::test {
namespace {

constexpr int AltT = 20, AltU = 22, F5 = 63;
const std::string CtrlC = "\x03";

// The own beacon's packet line stands as "BEACON": its time stamp and values vary.
std::string Normalized(const std::string& written) {
    static const std::regex beacon(R"(/\d{6}/[^\r]*_VnQ7 [^\r]*)");
    return std::regex_replace(written, beacon, "BEACON");
}

struct Case {
    const char* name;
    std::initializer_list<std::pair<double, std::string>> keys;
    const char* tncSends;  // at 10 s, with the first key; "" none
    const char* written;   // everything the TNC received by 40 s
    const char* row1;      // the echo on the monitor's first row; nullptr: not looked at
};

TEST(KeyboardAndTnc, WhatTheTncReceives) {
    const Case cases[] = {
        // Half-typed text stays local: the beacon goes out whole, the line after it at Enter.
        {"typed then Alt+T", {{10, "M"}, {10.1, "Y"}, {10.2, ExtendedKey(AltT)}, {10.5, "\r"}},
         "", "K\rBEACON\r\x03\rMY\r", "MY"},
        {"Backspace edits the line", {{10, "A"}, {10.1, "B"}, {10.2, "\b"}, {10.3, "C"}},
         "", "", "AC"},
        {"Enter sends the edited line",
         {{10, "A"}, {10.1, "B"}, {10.2, "\x7f"}, {10.3, "C"}, {10.4, "\r"}}, "", "AC\r", nullptr},
        {"Enter alone", {{10, "\r"}}, "", "\r", nullptr},
        {"Ctrl+C at once, the line kept", {{10, "D"}, {10.1, CtrlC}, {10.2, "\r"}}, "",
         "\x03" "D\r", nullptr},
        // Command keys are nobody's text.
        {"Esc", {{10, "\x1b"}, {10.1, "\r"}}, "", "\r", nullptr},
        {"Alt+U without DIGI.VTL", {{10, ExtendedKey(AltU)}}, "", "", nullptr},
        {"a function key without a text", {{10, ExtendedKey(F5)}}, "", "", nullptr},
        // A connect notice not yet read when Alt+T comes: no "K" goes into the session; the
        // beacon goes out after it.
        {"Alt+T as a station connects", {{10, ExtendedKey(AltT)}},
         "*** CONNECTED to W9XYZ [12/22/26 10:00:10]\r", "K\rBEACON\r\x03\r", nullptr},
    };
    for (const Case& c : cases) {
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
        for (const auto& [at, key] : c.keys) rig.sim.ScriptKey(at, key);
        if (*c.tncSends) {
            rig.tnc->SendAt(10, c.tncSends);
            rig.tnc->SendAt(25, "*** DISCONNECTED\r");
        }
        EXPECT_EQ(rig.Run({}, 40.0), -1) << c.name;
        EXPECT_EQ(Normalized(rig.sim.Written("COM1")), c.written) << c.name;
        if (c.row1) {
            std::string row = rig.sim.ScreenRow(1);
            EXPECT_EQ(row.erase(row.find_last_not_of(' ') + 1), c.row1) << c.name;
        }
    }
}

}  // namespace
}  // namespace vtl::test
