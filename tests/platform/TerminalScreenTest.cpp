/*
 * Runs PosixPlatform against a pseudo-terminal and checks the bytes it sends and the terminal mode
 * it leaves. A test writes cells into the platform's grid, calls Refresh or WaitUntil to have them
 * drawn, and collects the output with ReadUntilQuiet. Reading also discards what came before, so a
 * later read holds just the newer output. Drawing takes the terminal out of canonical mode, while
 * RestoreTerminal and RunShell give it back its normal mode.
 */
#include <termios.h>

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "PtyPair.h"
#include "platform/PosixPlatform.h"
#include "support/TempDir.h"

namespace vtl {
namespace {

using test::PtyPair;

// The platform drawing on a pseudo-terminal that the test reads as the user's terminal would.
class TerminalScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { std::setlocale(LC_CTYPE, "C.UTF-8"); }

    void SetUp() override { terminal_.SetSize(80, 25); }

    // Reads the line mode from the slave side, the same descriptor that the platform was given, so
    // it sees the settings the platform made.
    bool Canonical() {
        termios settings{};
        tcgetattr(terminal_.Slave(), &settings);
        return (settings.c_lflag & ICANON) != 0;
    }

    // terminal_ must be declared before platform_, whose initializer takes its slave descriptor;
    // destruction then runs in reverse, platform first.
    PtyPair terminal_;
    PosixPlatform platform_{"/dev/null", "/dev/null",
                            PosixTerminal{terminal_.Slave(), terminal_.Slave(), "xterm-256color"}};
};

TEST_F(TerminalScreenTest, CellsAreDrawnAsCodePage437Glyphs) {
    CellAt(platform_.Cells(), 1, 1) = {1, 0x07};
    CellAt(platform_.Cells(), 1, 2) = {219, 0x07};
    CellAt(platform_.Cells(), 2, 1) = {7, 0x07};
    CellAt(platform_.Cells(), 2, 2) = {248, 0x07};
    CellAt(platform_.Cells(), 3, 1) = {'A', 0x07};
    platform_.Refresh();
    const std::string shown = terminal_.ReadUntilQuiet();
    // Both cells share one attribute and lie side by side, so their glyphs must arrive with
    // nothing between them.
    EXPECT_NE(shown.find("\u263A\u2588"), std::string::npos);
    EXPECT_NE(shown.find("\u2022\u00B0"), std::string::npos);
    EXPECT_NE(shown.find('A'), std::string::npos);
    EXPECT_EQ(shown.find('\a'), std::string::npos);  // character 7 is a glyph, not the bell
    EXPECT_FALSE(Canonical());
}

TEST_F(TerminalScreenTest, PcColoursBecomeTheTerminalsColours) {
    // PC red is colour 4, ANSI red 1; PC blue 1 is ANSI 4; white (15) is bright.
    CellAt(platform_.Cells(), 5, 10) = {'R', 0x04};
    platform_.Refresh();
    const std::string red = terminal_.ReadUntilQuiet();
    EXPECT_NE(red.find("\x1b[31m"), std::string::npos) << red;
    platform_.WaitUntil(platform_.MonotonicSeconds() + 0.05);
    // Attribute 0x1F holds background 1 in the high digit and foreground 15 in the low one, which
    // must come out as codes 44 and 97.
    CellAt(platform_.Cells(), 5, 10) = {'W', 0x1F};
    platform_.Refresh();
    const std::string whiteOnBlue = terminal_.ReadUntilQuiet();
    EXPECT_NE(whiteOnBlue.find("\x1b[44m"), std::string::npos) << whiteOnBlue;
    EXPECT_NE(whiteOnBlue.find("\x1b[97m"), std::string::npos) << whiteOnBlue;
}

TEST_F(TerminalScreenTest, OnlyChangedCellsAreSentAgain) {
    platform_.Refresh();
    // The first full drawing is read away here, so that the size measured below is that of the
    // update alone.
    terminal_.ReadUntilQuiet();
    CellAt(platform_.Cells(), 12, 40) = {'Z', 0x07};
    platform_.WaitUntil(platform_.MonotonicSeconds() + 0.01);  // a wait draws before it blocks
    const std::string update = terminal_.ReadUntilQuiet();
    EXPECT_NE(update.find('Z'), std::string::npos);
    EXPECT_LT(update.size(), 100u)
        << ::testing::PrintToString(update);  // a whole screen is thousands
}

TEST_F(TerminalScreenTest, SmallTerminalSaysSoAndResumesWhenResized) {
    terminal_.SetSize(70, 20);
    CellAt(platform_.Cells(), 1, 1) = {'Q', 0x07};
    platform_.Refresh();
    EXPECT_NE(terminal_.ReadUntilQuiet().find(
                  "Ventrolo needs a terminal of 80 x 25; this one is 70 x 20"),
              std::string::npos);
    // The new size has to be in place before the signal, since the signal carries no size itself.
    terminal_.SetSize(100, 30);
    // raise returns after the handler has run, so the resize is already noted when the next line
    // executes.
    raise(SIGWINCH);
    EXPECT_FALSE(platform_.TerminationRequested());  // reads the signal pipe; the resize must stay
    platform_.WaitUntil(platform_.MonotonicSeconds() + 0.1);
    const std::string redrawn = terminal_.ReadUntilQuiet();
    EXPECT_NE(redrawn.find('Q'), std::string::npos);
    EXPECT_EQ(redrawn.find("Ventrolo needs"), std::string::npos);
}

TEST_F(TerminalScreenTest, RestoreGivesTheTerminalBackInItsNormalMode) {
    ASSERT_TRUE(Canonical());
    platform_.Refresh();
    terminal_.ReadUntilQuiet();
    EXPECT_FALSE(Canonical());
    platform_.RestoreTerminal();
    EXPECT_TRUE(Canonical());
    // A second restore must leave the mode as it is.
    platform_.RestoreTerminal();
    EXPECT_TRUE(Canonical());
    // Byte 1 is shown as its glyph, while the carriage return is passed on as a control character.
    platform_.ConsoleWrite("bye \x01\r\n");
    EXPECT_NE(terminal_.ReadUntilQuiet().find("bye \u263A\r"), std::string::npos);
}

TEST_F(TerminalScreenTest, ShellRunsOnTheTerminalInItsNormalMode) {
    test::TempDir dir;
    const std::string report = dir.File("mode");
    const std::string script = dir.Write("shell", "#!/bin/sh\nstty -a > " + report + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const bool hadShell = std::getenv("SHELL") != nullptr;
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedShell = hadShell ? std::getenv("SHELL") : "";
    setenv("SHELL", script.c_str(), 1);

    platform_.Refresh();
    terminal_.ReadUntilQuiet();
    platform_.RunShell();

    // The environment is put back before the checks, so a failing one cannot leave the script as
    // SHELL for later tests.
    if (hadShell) {
        setenv("SHELL", savedShell.c_str(), 1);
    } else {
        unsetenv("SHELL");
    }
    std::istringstream in(dir.Read("mode"));
    std::set<std::string> flags;
    // stty prints a flag that is off with a leading minus, so "-icanon" is a different word and
    // does not satisfy the lookups below.
    for (std::string flag; in >> flag;) flags.insert(flag);
    EXPECT_TRUE(flags.contains("icanon"));
    EXPECT_TRUE(flags.contains("echo"));
    EXPECT_TRUE(flags.contains("isig"));
    EXPECT_FALSE(Canonical());  // the screen is taken back
}

}  // namespace
}  // namespace vtl
