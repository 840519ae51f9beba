// The ways start-up ends the program, each with its message and exit status.
#include <gtest/gtest.h>

#include "program/ProgramExit.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

// Runs the whole program on a simulated platform into the conditions that stop its start-up, and
// checks the exit status with the text left on the console. A test first arranges the fault, in
// the devices, the configuration file or the scripted keys, then runs the program, since start-up
// reads them as it goes. Times are simulated seconds, so a twenty-second search costs no real
// wait. The last tests cover the opposite case: a damaged saved file is recorded in WX.ERR and
// start-up carries on.
TEST(StartupEnds, NoStationDataAfterTwentySeconds) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.station->SetSilent(true);
    EXPECT_EQ(rig.Run(), exitcode::NoStationData);
    // The device, its speed and the station's output mode: what there is to check.
    EXPECT_NE(rig.sim.ConsoleOutput().find(
                  "Looking for U-2000 port...\nNo data at COM2 (sim:COM2, 2400 baud 8N1): the "
                  "station must send its complete record mode (CLEAR+RAIN).\n"),
              std::string::npos);
    // The two bounds pin the time-out: the search lasts its full 20 seconds and ends within one
    // second after them.
    EXPECT_GT(rig.sim.Elapsed(), 20.0);
    EXPECT_LT(rig.sim.Elapsed(), 21.0);
}

TEST(StartupEnds, StationLookedForOnThePortTheTncDoesNotUse) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    // The configuration gives COM2 to the TNC, which leaves COM1 for the station; the message
    // checked below must therefore name COM1.
    rig.dir.Write("Q7WX.CFG", ConfigText("COM2"));
    // COM1 now carries the silent station, COM2 the TNC.
    auto silent = std::make_shared<SimStation>([](int) { return std::string(); });
    silent->SetSilent(true);
    rig.sim.AttachDevice("COM1", silent);
    rig.sim.AttachDevice("COM2", rig.tnc);
    EXPECT_EQ(rig.Run(), exitcode::NoStationData);
    EXPECT_NE(rig.sim.ConsoleOutput().find("No data at COM1"), std::string::npos);
}

TEST(StartupEnds, AnyKeyWhileSearching) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.station->SetSilent(true);
    rig.sim.ScriptKey(5.0, "x");
    EXPECT_EQ(rig.Run(), exitcode::KeyWhileSearching);
    // A key ends the search by itself, so the time-out message must not appear. Ending before 6 s,
    // with the key at 5 s, shows that the key is noticed during the search and not after its 20
    // seconds.
    EXPECT_EQ(rig.sim.ConsoleOutput().find("No data"), std::string::npos);
    EXPECT_LT(rig.sim.Elapsed(), 6.0);
}

TEST(StartupEnds, WrongOutputModeShowsBothLinesAgainAfterTheScreen) {
    // The station does send here, but each record starts with "!!" instead of the "&CR&" of a
    // complete record, so this ends as a wrong mode and not as missing data.
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0), [](int) { return std::string("!!01230456\r\n"); });
    EXPECT_EQ(rig.Run(), exitcode::WrongMode);
    const std::string& console = rig.sim.ConsoleOutput();
    EXPECT_NE(console.find("The Ultimeter seems to be in the wrong output mode...\n"
                           "Set it to Complete Record Mode (CLEAR+RAIN) and try again.\n"),
              std::string::npos);
    // The message is of use only if it outlives the main screen, so the terminal must be back in
    // its normal state and the screen clock stopped when the program ends.
    EXPECT_TRUE(rig.sim.TerminalRestored());
    EXPECT_FALSE(rig.program.screenClock.Active());
}

TEST(StartupEnds, InvalidConfigurationShowsTheErrorScreen) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.dir.Write("Q7WX.CFG", ConfigText("COM3"));
    EXPECT_EQ(rig.Run(), exitcode::BadConfig);
    EXPECT_NE(rig.sim.ConsoleOutput().find(" Comm Port = COM3"), std::string::npos);
    EXPECT_FALSE(rig.program.screenClock.Active());
}

// A hand-edited Q7WX.CFG that the loader refuses: the bad line is named on the terminal and
// nothing is started.
TEST(StartupEnds, ConfigurationRefusalNamesTheLine) {
    const struct {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing. Each takes the
        // valid configuration text and returns it with one fault.
        std::string (*edit)(std::string);
        const char* shown;
    } cases[] = {
        {"line 8 deleted",
         [](std::string text) {
             text.erase(text.find("\"\"\r\n"), 4);
             return text + "\"APRSFORMAT=CLASSIC\"\r\n";
         },
         "Line 10 must hold the call sign (no key), not \"APRSFORMAT=CLASSIC\"\n"},
        {"latitude with a blank",
         [](std::string text) { return text.replace(text.find("4512.34N"), 8, "4512.34 N"); },
         "Line 3: \"LATITUDE=4512.34 N\" is not DDmm.ddN (N or S).\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
        rig.dir.Write("Q7WX.CFG", c.edit(ConfigText()));
        EXPECT_EQ(rig.Run(), exitcode::BadConfig);
        const std::string& console = rig.sim.ConsoleOutput();
        // Both parts are searched for as one string, so the line's own message must follow
        // directly after the heading.
        EXPECT_NE(console.find(std::string("in the Q7WX.CFG file.\n") + c.shown), std::string::npos)
            << console;
        // The refusal has to come before the station search, which would otherwise have printed
        // this.
        EXPECT_EQ(console.find("Looking for U-2000"), std::string::npos);
    }
}

// Without Q7WX.CFG the devices are looked at before the first question: no twelve answers for
// a device that cannot be used. In receive-only mode, or with sensors for a station, one device
// is enough.
TEST(StartupEnds, DevicesAreCheckedBeforeTheSetupQuestions) {
    // With only COM1 present, the default run needs both devices and must stop before asking. The
    // other two options need just one, so the first question must appear.
    const struct {
        std::vector<std::string> options;
        bool asked;
    } cases[] = {{{}, false}, {{"/RCV"}, true}, {{"--station", "udp://127.0.0.1:1433"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        TempDir dir;
        SimPlatform sim(UtcTime(2026, 12, 22, 10, 0, 0));
        sim.AttachDevice("COM1", std::make_shared<ScriptedDevice>());  // nothing on COM2
        Program program(sim);
        std::vector<std::string> args = {"--dir", dir.Path()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_TRUE(PrepareProgram(program, ParseCommandLine(args)));
        // Keeps this value if the simulation ends by exception, which is why the status is
        // compared only in the case that never gets to the questions.
        int status = -1;
        try {
            status = RunProgram(program);
        } catch (const SimulationEnd&) {
            // the dialog ran out of scripted answers
        }
        const std::string& console = sim.ConsoleOutput();
        EXPECT_EQ(console.find("Which COM port for TNC ? ") != std::string::npos, c.asked) << console;
        if (!c.asked) {
            EXPECT_EQ(status, exitcode::Fatal);
            EXPECT_NE(console.find("no device on COM2 in the simulation (the set-up questions come "
                                   "once the devices can be opened)"),
                      std::string::npos)
                << console;
        }
        // Holds for both outcomes: neither a refused device nor a dialog broken off halfway may
        // leave a configuration file behind.
        EXPECT_FALSE(dir.Exists("Q7WX.CFG"));
    }
}

TEST(StartupEnds, PortThatCannotBeOpenedNamesIt) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    // The rig lends only its directory; the program under test runs on this second platform, so
    // the rig's own devices play no part.
    SimPlatform bare(UtcTime(2026, 12, 22, 10, 0, 0));  // no devices at all
    Program program(bare);
    ASSERT_TRUE(PrepareProgram(program, ParseCommandLine({"--dir", rig.dir.Path()})));
    EXPECT_EQ(RunProgram(program), exitcode::Fatal);
    EXPECT_NE(bare.ConsoleOutput().find("COM1"), std::string::npos);
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

TEST(Startup, DamagedOptionalFileIsRecordedAndSkipped) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.dir.Write("LOC.VTL", "N0ABC");  // a record cut short: no place
    EXPECT_EQ(rig.Run({}, 20.0), -1);
    // Only the leading error number is compared, as this test is about the damage being recorded
    // at all. The -1 above means the run lasted its 20 seconds without an exit status.
    EXPECT_EQ(rig.dir.Read("WX.ERR").substr(0, 3), "62,");
    EXPECT_EQ(rig.program.UpdateHistory.Count, 1);  // start-up went on to its first update
    EXPECT_TRUE(rig.dir.Exists("WX.LOG"));
}

}  // namespace
}  // namespace vtl::test

#include <utime.h>

namespace vtl::test {
namespace {

// Two saved tables, the first damaged and the second intact: the error in one must not keep the
// other from loading.
TEST(Startup, EachSavedTableIsGuardedOnItsOwn) {
    const WallTime start = UtcTime(2026, 12, 22, 10, 0, 0);
    ProgramRig rig(start);
    rig.dir.Write("TRAFFIC.VTL", "\"N0CALL\",12");  // cut short
    rig.dir.Write("RBEACON.VTL", "\"W1AAA\",41,\"220545\",58,\"220910\",12,\"220905\"\r\n");
    // Writing stamps the files with the host's clock. Setting access and modification time to the
    // simulated start makes them files of the simulated day.
    const utimbuf today{static_cast<time_t>(start.seconds), static_cast<time_t>(start.seconds)};
    for (const char* name : {"TRAFFIC.VTL", "RBEACON.VTL"}) utime(rig.dir.File(name).c_str(), &today);
    EXPECT_EQ(rig.Run({}, 20.0), -1);
    EXPECT_EQ(rig.dir.Read("WX.ERR").substr(0, 3), "62,");
    EXPECT_EQ(rig.program.HeardWeather.HeardWxExtremesCount, 1);
    // Entries count from 1, so with a count of 1 the only loaded station stands at index 1.
    EXPECT_EQ(rig.program.HeardWeather.HeardWxExtremes[1].Call, "W1AAA");
}

}  // namespace
}  // namespace vtl::test
