// The keyboard and the TNC on the real binary with the simulated TNC: half-typed text and the
// program's own packet, and a connected caller who types faster than the channel share allows.
#include <map>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

TEST_F(E2E, TypedTextThenAltTTheBeaconGoesOutWhole) {
    StartProgram(ProgramOptions().TncSim(ScriptOnce(RigDir() + "/quiet.txt", "#delay 600\n")));
    ASSERT_TRUE(WaitForStartup());
    Keys("MY");
    ASSERT_TRUE(WaitForScreen("MY")) << ScreenDump();  // echoed in the TNC window
    Alt('t');
    ASSERT_TRUE(WaitForTncLog("<03>", 10.0)) << TncLog();
    Key("Enter");
    ASSERT_TRUE(WaitForTncLog(" MY\n", 10.0)) << TncLog();
    ASSERT_TRUE(WaitForScreen("MYCALL N0CALL")) << ScreenDump();  // the TNC's answer

    const std::string log = TncLog();
    EXPECT_EQ(CountOf(log, "TX N0CALL>CQ:/"), 1) << log;
    EXPECT_NE(log.find("_VnQ7"), std::string::npos) << log;
    // "K", the packet, Ctrl+C, and only then the operator's line, whole.
    EXPECT_LT(log.find(" K\n"), log.find("TX N0CALL>CQ:/")) << log;
    EXPECT_LT(log.find("TX N0CALL>CQ:/"), log.find("<03>")) << log;
    EXPECT_LT(log.find("<03>"), log.find(" MY\n")) << log;
    EXPECT_EQ(log.find("MYK"), std::string::npos) << log;
    EXPECT_EQ(ScreenDump().find("?EH"), std::string::npos) << ScreenDump();
}

TEST_F(E2E, TwelveCommandsInTwentySecondsGetTwelveAnswers) {
    // Each command, and the start of a line of its answer as the TNC sent it to the caller.
    const std::pair<const char*, const char*> commands[] = {
        {"//WX", "RAIN TODAY"},           {"//YES", "Yesterday's weather..."},
        {"//LONG", "Long Term Hi's/Lo's..."}, {"//BAR", "3 hour Barometer change"},
        {"//VER", "Ver Q75.5 \n"},        {"//ver", "Ver Q75.5 \n"},
        {"//ITEMP", "Inside Temp is"},    {"//TIME?", "ULTIMETER TIME IS"},
        {"//CON", "W9XYZ ["},             {"//STATUS", " 1 accesses since"},
        {"//BEACON", " 20 MIN. BEACON toggled"}, {"//STATUS", " 1 accesses since"},
    };
    const std::string toCaller = "TX N0CALL>W9XYZ:";
    // Pasted half a second apart: more than the caller's share of the channel pays for at once.
    std::string script = "#delay 5\n#connect W9XYZ\n#delay 2\n";
    for (const auto& [command, answer] : commands)
        script += std::string("#type ") + command + "\n#delay 0.5\n";
    script += "#delay 240\n#disconnect\n";
    StartProgram(ProgramOptions().TncSim(ScriptOnce(RigDir() + "/session.txt", script)));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 15.0));
    ASSERT_TRUE(WaitForScreen("CONNECTED to W9XYZ", 30.0)) << ScreenDump();
    ASSERT_TRUE(WaitFor([&] { return CountOf(TncLog(), toCaller + " 1 accesses since") == 2; },
                        150.0))
        << TncLog();

    const std::string log = TncLog();
    std::map<std::string, int> expected, seen;
    for (const auto& [command, answer] : commands) ++expected[answer];
    for (const auto& [answer, count] : expected) seen[answer] = CountOf(log, toCaller + answer);
    EXPECT_EQ(seen, expected) << log;
    // Every answer went to the caller, none on the air, and the caller heard of the wait.
    EXPECT_EQ(log.find("TX N0CALL>CQ:"), std::string::npos) << log;
    EXPECT_LE(CountOf(log, "Channel busy: your answer follows in "), 1) << log;
}

}  // namespace
}  // namespace vtl::e2e
