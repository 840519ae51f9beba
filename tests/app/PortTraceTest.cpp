// --trace FILE: what went to and came from the TNC and the station, byte for byte, with the
// time and the direction.
#include "program/PortTrace.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/KeyDecoder.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PortTrace, EveryByteBothWaysTimeStamped) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.tnc->SendAt(5, "cmd:");
    rig.tnc->SendAt(8, "N0ABC>APRS:>hi\x07\r\n");
    rig.sim.ScriptKey(10, ExtendedKey(20));  // Alt+T
    EXPECT_EQ(rig.Run({"--trace", rig.dir.Path() + "/trace.txt"}, 20.0), -1);
    const std::vector<std::string> lines = Lines(rig.dir.Read("trace.txt"));
    // The prompt stands alone: its record ends when the port has been quiet.
    EXPECT_TRUE(Has(lines, "2026-12-22 10:00:05.000 from TNC     cmd:"));
    EXPECT_TRUE(Has(lines, "2026-12-22 10:00:08.000 from TNC     N0ABC>APRS:>hi<07><0D>"));
    EXPECT_TRUE(Has(lines, "2026-12-22 10:00:08.000 from TNC     <0A>"));
    EXPECT_TRUE(Has(lines, "2026-12-22 10:00:10.000 to TNC       K<0D>"));
    EXPECT_TRUE(Has(lines, "2026-12-22 10:00:11.978 to TNC       <03><0D>"));
    // Each station record in one line, its line feed first.
    int records = 0;
    for (const std::string& line : lines)
        records += line.find(" from station <0A>&CR&") == 23 && line.ends_with("<0D>");
    EXPECT_GE(records, 5);
    // Nothing left out: the bytes written to the TNC are those of the trace's "to TNC" lines.
    std::string toTnc;
    for (const std::string& line : lines)
        if (line.substr(24, 12) == "to TNC      ") toTnc += line.substr(37);
    std::string expected;
    for (char c : rig.sim.Written("COM1")) {
        if (static_cast<unsigned char>(c) < 32) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", static_cast<unsigned char>(c));
            expected += hex;
        } else {
            expected += c;
        }
    }
    EXPECT_EQ(toTnc, expected);
}

TEST(PortTrace, AFileThatCannotBeOpenedStopsTheStart) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    EXPECT_EQ(rig.Run({"--trace", rig.dir.Path() + "/no/such/dir/trace.txt"}, 5.0), -2);
    EXPECT_NE(rig.sim.ConsoleOutput().find("cannot open the trace file "), std::string::npos)
        << rig.sim.ConsoleOutput();
    EXPECT_NE(ParseCommandLine({"--trace"}).error, "");
}

}  // namespace
}  // namespace vtl::test
