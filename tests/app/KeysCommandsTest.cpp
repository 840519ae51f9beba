// The command keys of the operator's own: the clock (Alt+Z), the greeting (Alt+G), the
// scroll-back (PgUp), the connects log (PgDn) and the shell (Alt+D).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/KeyboardCommands.h"
#include "app/Run.h"
#include "app/TncLine.h"
#include "program/Program.h"
#include "station/RecordDecoding.h"
#include "support/ProgramRig.h"
#include "util/Error.h"
#include "util/Text.h"
#include "station/StationRecordLayout.h"

namespace vtl::test {
namespace {

constexpr int AltD = 32, AltG = 34, AltZ = 44, PgUp = 73, PgDn = 81;
const std::string Esc = "\x1b";

void ScriptKeys(SimPlatform& sim, double at, std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) sim.ScriptKey(at, key);
}

std::string ScreenText(const SimPlatform& sim, int fromRow, int toRow) {
    std::string text;
    for (int row = fromRow; row <= toRow; ++row) text += sim.ScreenRow(row) + "\n";
    return text;
}

std::string RowText(const SimPlatform& sim, int row) {
    std::string text = sim.ScreenRow(row);
    return text.erase(text.find_last_not_of(' ') + 1);
}

// Each window key reaches its command: none of them goes on to the TNC as typed text.
TEST(CommandTables, WindowKeysAreTakenByTheirCommands) {
    // Alt+E, Alt+Y, Alt+L, Alt+O, Alt+R, Alt+H, Alt+A, Alt+V, Alt+M
    for (int scanCode : {18, 21, 38, 24, 19, 35, 30, 47, 50}) {
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
        rig.sim.ScriptKey(10.0, ExtendedKey(scanCode));
        ScriptKeys(rig.sim, 11.0, {Esc, Esc, Esc});
        EXPECT_EQ(rig.Run({}, 20.0), -1) << scanCode;
        EXPECT_EQ(rig.sim.Written("COM1").find(ExtendedKey(scanCode)), std::string::npos)
            << scanCode;
        EXPECT_TRUE(rig.program.screenClock.Active()) << scanCode;
    }
}

TEST(SetClock, TypedTimeOverTheKeptOne) {
    struct Case {
        std::initializer_list<std::string> keys;
        const char* shown;  // the time in force afterwards; nullptr: error 5
        long offset;        // of the program's clock, seconds
    };
    const Case cases[] = {
        {{"1", "2", "3", "4", "5", "6"}, "12:34:56", 2 * 3600 + 19 * 60 + 36},
        {{"1", "2", "3", "0", "\r"}, "12:30:20", 2 * 3600 + 15 * 60},
        {{"\r"}, "10:15:20", 0},
        {{"1", "2", "\r"}, nullptr, 0},
        {{"1", "2", "3", "\r"}, nullptr, 0},
        {{Esc}, "10:15:20", 0},  // Esc leaves the clock alone
    };
    for (const Case& c : cases) {
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 15, 0));
        rig.sim.ScriptKey(20.0, ExtendedKey(AltZ));
        ScriptKeys(rig.sim, 20.0, c.keys);
        EXPECT_EQ(rig.Run({}, 25.0), -1);
        const std::string label = c.shown ? c.shown : "error";
        EXPECT_EQ(RowText(rig.sim, 1), "10:15:20") << label;
        EXPECT_TRUE(RowText(rig.sim, 2).starts_with("Enter HHMMSS :")) << label;
        EXPECT_EQ(rig.program.clock.OffsetSeconds(), c.offset) << label;
        if (c.shown) {
            EXPECT_EQ(RowText(rig.sim, 3), c.shown);
            EXPECT_EQ(rig.program.MonitorCursor.row, 4);
            EXPECT_EQ(rig.program.MonitorCursor.column, 1);
            EXPECT_EQ(rig.program.ErrorCount, 0) << label;
        } else {
            EXPECT_EQ(rig.program.ErrorCount, 1);
            EXPECT_EQ(rig.dir.Read("WX.ERR").substr(0, 2), "5,");
        }
        // The answer is the clock's, not typed text for the TNC.
        EXPECT_EQ(rig.sim.Written("COM1"), "") << label;
    }
}

TEST(SetClock, LaysTheAnswerOverTheTimeText) {
    EXPECT_EQ(TypedTimeText("10:15:20", "123456"), "12:34:56");
    EXPECT_EQ(TypedTimeText("10:15:20", "1230"), "12:30:20");
    EXPECT_EQ(TypedTimeText("10:15:20", "12"), "12::5:20");
    EXPECT_EQ(TypedTimeText("10:15:20", "Q"), "Q0::5:20");
}

// The prompt stays open across an update and a station that keeps sending: it gives way, the
// loop serves the station and the update, and it comes back with the text typed so far. Esc
// gives the old greeting back.
TEST(Greeting, PromptGivesWayToWorkAndComesBackWithItsText) {
    const std::string altG = ExtendedKey(AltG);
    const struct {
        std::initializer_list<std::string> late;  // typed after the update
        const char* greeting;
    } cases[] = {
        {{"l", "o", "\r", "y", "\r"}, "Hello"},
        {{"l", "o", Esc}, "Old one"},
        {{"l", "o", "\r", Esc}, "Old one"},
    };
    for (const auto& c : cases) {
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 3, 0));  // the first update is at 10:05
        rig.program.GreetingText = "Old one";
        ScriptKeys(rig.sim, 10.0, {altG, "H", "e", "l"});
        ScriptKeys(rig.sim, 200.0, c.late);
        EXPECT_EQ(rig.Run({}, 230.0), -1);
        EXPECT_EQ(rig.program.GreetingText, c.greeting);
        EXPECT_EQ(rig.program.pendingPrompt.scanCode, 0);
        EXPECT_EQ(rig.sim.Written("COM1"), "");  // no typed key reached the TNC
        EXPECT_FALSE(rig.dir.Exists("WX.ERR"));
        // The update ran at 10:05 while the prompt was open.
        const auto& lines = rig.program.UpdateHistory.Lines;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.starts_with("10:05"); }));
        const std::string region = ScreenText(rig.sim, 15, 22);
        EXPECT_NE(region.find("Message:? Hello"), std::string::npos) << region;
    }
}

TEST(Greeting, AskedUntilConfirmed) {
    const std::string fifty = "12345678901234567890123456789012345678901234567890";
    struct Case {
        std::initializer_list<std::string> keys;
        std::string greeting;
    };
    const std::string altG = ExtendedKey(AltG);
    const Case cases[] = {
        {{altG, "H", "i", "\r", "y", "e", "s", "\r"}, "Hi"},
        // "n" and an empty answer both ask again.
        {{altG, "A", "\r", "n", "\r", "B", "\r", "\r", "C", "\r", "Y", "\r"}, "C"},
        {{altG, "A", "B", "\b", "C", "\r", "y", "\r"}, "AC"},
        // An empty message clears the greeting without asking.
        {{altG, "X", "\r", "y", "\r", altG, "\r"}, ""},
    };
    for (const Case& c : cases) {
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
        ScriptKeys(rig.sim, 10.0, c.keys);
        EXPECT_EQ(rig.Run({}, 20.0), -1);
        EXPECT_EQ(rig.program.GreetingText, c.greeting);
        EXPECT_EQ(rig.sim.Written("COM1"), "") << c.greeting;
    }

    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(10.0, ExtendedKey(AltG));
    for (char digit : fifty + "ABCDE") rig.sim.ScriptKey(10.0, std::string(1, digit));
    ScriptKeys(rig.sim, 10.0, {"\r", "y", "\r"});
    EXPECT_EQ(rig.Run({}, 20.0), -1);
    EXPECT_EQ(rig.program.GreetingText, fifty);
    const std::string region = ScreenText(rig.sim, 15, 22);
    EXPECT_NE(region.find("Message:? " + fifty + "ABCDE"), std::string::npos) << region;
    EXPECT_NE(region.find("Correct Y/N ? y"), std::string::npos) << region;
}

// The prompt's lines stay in the lower text region, also when the TNC's text has filled the
// monitor window and left its cursor there: the bars (rows 13, 14) and the monitor keep theirs.
TEST(Greeting, PromptStaysInTheLowerTextRegion) {
    std::string fullWindow;
    for (int i = 1; i <= 14; ++i) fullWindow += "N" + std::to_string(i) + "CALL>APRS:line\r";
    const struct {
        const char* name;
        std::string tncText;  // before Alt+G
    } cases[] = {{"no TNC text", ""}, {"one TNC line", "N1CALL>APRS:line\r"},
                 {"a full monitor window", fullWindow}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
        if (!c.tncText.empty()) rig.tnc->SendAt(5.0, c.tncText);
        ScriptKeys(rig.sim, 10.0,
                   {ExtendedKey(AltG), "H", "i", "\r", "n", "\r", "A", "\r", "y", "\r"});
        EXPECT_EQ(rig.Run({}, 20.0), -1);
        EXPECT_EQ(rig.program.GreetingText, "A");
        const std::string region = ScreenText(rig.sim, 15, 22);
        EXPECT_NE(region.find("Message:? Hi"), std::string::npos) << region;
        EXPECT_NE(region.find("Correct Y/N ? y"), std::string::npos) << region;
        EXPECT_EQ(ScreenText(rig.sim, 1, 14).find("Correct"), std::string::npos)
            << ScreenText(rig.sim, 1, 14);
        EXPECT_NE(rig.sim.ScreenRow(13).find("WIND (MPH)"), std::string::npos);
        EXPECT_EQ(rig.sim.ScreenRow(14).substr(0, 10), std::string(10, '\xDB'));  // the bar's blocks
    }
}

// The viewer on its own, on a program that has not started: receive-only, so that no update
// is due and only keys end its waits.
class ScrollbackPages : public ::testing::Test {
protected:
    ScrollbackPages() {
        program_.paths.stationDir = dir_.Path();
        program_.ReceiveOnlyMode = 1;
        for (int i = 1; i <= 30; ++i) text_ += "line " + std::to_string(i) + "\r\n";
        program_.ScrollbackText = text_;
        program_.screen.SetTextWindow();
    }
    void Keys(std::initializer_list<std::string> keys) {
        for (const std::string& key : keys) sim_.TypeKeys(key);
    }

    TempDir dir_;
    SimPlatform sim_;
    Program program_{sim_};
    std::string text_;
};

TEST_F(ScrollbackPages, TwentyTwoRowsAPageUntilEsc) {
    Keys({Esc});
    ShowScrollback(program_);
    EXPECT_EQ(RowText(sim_, 1), "line 1");
    EXPECT_EQ(RowText(sim_, 22), "line 22");
    EXPECT_EQ(RowText(sim_, 23), "");
    EXPECT_FALSE(dir_.Exists("TMP.VTL"));
    EXPECT_EQ(program_.ScrollbackText, text_);
}

TEST_F(ScrollbackPages, LastPageScrollsFullyIntoView) {
    Keys({" ", Esc});
    ShowScrollback(program_);
    EXPECT_EQ(RowText(sim_, 1), "line 23");
    EXPECT_EQ(RowText(sim_, 8), "line 30");
    EXPECT_EQ(RowText(sim_, 9), "");
}

// A row filled to its last column has already moved the cursor on: the page turns before the
// next character, which then opens the next page instead of being cleared away.
TEST_F(ScrollbackPages, FullLastRowTurnsThePageBeforeTheNextCharacter) {
    std::string text;
    for (int i = 1; i <= 21; ++i) text += "line " + std::to_string(i) + "\r";
    program_.ScrollbackText = text + std::string(80, 'A') + "BCDEF\r";
    Keys({" ", Esc});
    ShowScrollback(program_);
    EXPECT_EQ(RowText(sim_, 1), "BCDEF");
}

TEST_F(ScrollbackPages, StarOnAnyPageAppendsTheWholeText) {
    dir_.Write("TMP.VTL", "old\r\n");
    // The second page ends the text: no Esc is needed.
    Keys({" ", "*"});
    ShowScrollback(program_);
    std::string expected = "old\r\n";
    for (char c : text_) expected += c == '\r' ? std::string("\r\r\n") : std::string(1, c);
    EXPECT_EQ(dir_.Read("TMP.VTL"), expected);
    EXPECT_EQ(program_.ScrollbackText, text_);
}

TEST_F(ScrollbackPages, WaitCutShortByDueWorkTurnsThePage) {
    program_.ReceiveOnlyMode = 0;  // an update is due from the start: every wait stops early
    ShowScrollback(program_);
    EXPECT_EQ(program_.ScrollbackText, text_);
}

TEST(Scrollback, PgUpOpensTheViewerAndGivesTheScreenBack) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.tnc->SendAt(5.0, "hello\r\n");
    rig.sim.ScriptKey(10.0, ExtendedKey(PgUp));
    rig.sim.ScriptKey(11.0, "*");
    EXPECT_EQ(rig.Run({}, 15.0), -1);
    EXPECT_EQ(rig.dir.Read("TMP.VTL"), "hello\r\r\n\n");
    EXPECT_EQ(RowText(rig.sim, 1), "hello");
    EXPECT_TRUE(rig.program.screenClock.Active());
    EXPECT_EQ(rig.sim.Written("COM1"), "");
}

// PgDn: one connect a row, its carriage return ending the row rather than shown, then two
// empty lines before the prompt.
TEST(ConnectLog, EntriesThenTwoEmptyLinesAndThePrompt) {
    struct Case {
        std::vector<std::string> calls;  // oldest first
        int promptRow;
    };
    const Case cases[] = {{{}, 3}, {{"N0CALL-3"}, 4}, {{"N0CALL-3", "N0CALL-4"}, 5}};
    for (const Case& c : cases) {
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
        double at = 5.0;
        for (const std::string& call : c.calls)
            rig.tnc->SendAt(at++, "*** CONNECTED to " + call + " [06/12/97 10:15:02]\r");
        rig.sim.ScriptKey(12.0, ExtendedKey(PgDn));
        EXPECT_EQ(rig.Run({}, 15.0), -1);
        const std::string label = std::to_string(c.calls.size());
        for (int i = 0; i < static_cast<int>(c.calls.size()); ++i) {
            EXPECT_EQ(RowText(rig.sim, i + 1), c.calls[c.calls.size() - 1 - i] +
                                                   " [06/12/97 10:15:02]")
                << label;
        }
        for (int row = static_cast<int>(c.calls.size()) + 1; row < c.promptRow; ++row)
            EXPECT_EQ(RowText(rig.sim, row), "") << label << " row " << row;
        EXPECT_EQ(RowText(rig.sim, c.promptRow), "Press any key to continue...") << label;
    }
}

// A platform whose shell runs a test's step, as the operator would spend time in it.
class ShellSim : public SimPlatform {
public:
    using SimPlatform::SimPlatform;
    void RunShell() override {
        SimPlatform::RunShell();
        if (duringShell) duringShell();
    }
    std::function<void()> duringShell;
};

TEST(DosShell, StationPortClosedMeanwhileThenResynchronised) {
    TempDir dir;
    dir.Write("Q7WX.CFG", ConfigText());
    ShellSim sim(UtcTime(2026, 12, 22, 10, 0, 0));
    // Each record carries its number, so the one kept after the shell shows when it was sent.
    auto station = std::make_shared<SimStation>(
        [](int n) { return RecordText().Field(stationpos::OutdoorTemp, 700 + n).Wire(); }, 1.0);
    sim.AttachDevice("COM1", std::make_shared<ScriptedDevice>());
    sim.AttachDevice("COM2", station);
    Program program{sim};
    ASSERT_TRUE(PrepareProgram(program, ParseCommandLine({"--dir", dir.Path()})));
    sim.StopAt(10.0);
    EXPECT_THROW(RunProgram(program), SimulationEnd);

    sim.StopAt(120.0);
    bool portClosed = false, clockStopped = false;
    sim.duringShell = [&] {
        portClosed = !program.stationPort;
        clockStopped = !program.screenClock.Active();
        sim.Advance(30.0);
    };
    const SerialPort* tncPort = program.tncPort.get();
    const std::string statusRow = sim.ScreenRow(24);
    program.keyText = ExtendedKey(AltD);
    EXPECT_EQ(RunFirstCommandGroup(program), PassFlow::SkipToStationPort);

    EXPECT_EQ(sim.ShellRuns(), 1);
    EXPECT_TRUE(portClosed);
    EXPECT_TRUE(clockStopped);
    ASSERT_TRUE(program.stationPort);
    EXPECT_EQ(program.tncPort.get(), tncPort);
    EXPECT_TRUE(program.screenClock.Active());
    EXPECT_EQ(sim.ScreenRow(24), statusRow);
    EXPECT_EQ(program.keyText, "");
    EXPECT_EQ(program.StationBuffer, "");
    // A record sent after the shell, read as a whole line.
    EXPECT_EQ(TextSlice(program.StationRecord, 1, 5), "\n&CR&");
    EXPECT_GE(program.stationReading.outdoorTempTenthsF, 700 + 40);
}

TEST(DosShell, TheLoopGoesOnAfterAltD) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(10.0, ExtendedKey(AltD));
    EXPECT_EQ(rig.Run({}, 30.0), -1);
    EXPECT_EQ(rig.sim.ShellRuns(), 1);
    EXPECT_EQ(rig.sim.Written("COM1"), "");
    EXPECT_EQ(rig.program.ErrorCount, 0);
    EXPECT_EQ(TextSlice(rig.program.StationRecord, 1, 5), "\n&CR&");
}

}  // namespace
}  // namespace vtl::test
