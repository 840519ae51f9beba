/*
 * Checks line input and plain output of the platform layer on a pseudo-terminal. The test plays
 * the user at the master end, while the platform reads and writes the slave end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <thread>

#include "PtyPair.h"
#include "platform/PosixPlatform.h"

namespace vtl {
namespace {

using test::PtyPair;

// The plain terminal before the screen is taken over: a pseudo-terminal in its normal mode.
class ConsoleTest : public ::testing::Test {
protected:
    // The write test expects the degree sign as UTF-8, so the character locale is set before the
    // first platform is built.
    static void SetUpTestSuite() { std::setlocale(LC_CTYPE, "C.UTF-8"); }

    // Declared before platform_, whose initialiser takes the slave descriptor from it.
    PtyPair terminal_;
    PosixPlatform platform_{"/dev/null", "/dev/null",
                            PosixTerminal{terminal_.Slave(), terminal_.Slave(), "xterm"}};
};

TEST_F(ConsoleTest, ReadLineWaitsForTheLineAndKeepsTheTickHookRunning) {
    int ticks = 0;
    platform_.SetTickHook(1, [&] { ++ticks; });
    // Nothing is there to read for 200 ms, so the call has to wait, and the tick count shows that
    // the hook ran meanwhile.
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        terminal_.Send("N0CALL\n");
    });
    const std::string line = platform_.ConsoleReadLine();
    typist.join();
    EXPECT_EQ(line, "N0CALL");
    EXPECT_GE(ticks, 2);
}

TEST_F(ConsoleTest, LinesAreTakenOneByOne) {
    terminal_.Send("first\nsecond\n");
    EXPECT_EQ(platform_.ConsoleReadLine(), "first");
    EXPECT_EQ(platform_.ConsoleReadLine(), "second");
}

TEST_F(ConsoleTest, EndOfInputGivesEmptyLinesFromThenOn) {
    terminal_.CloseMaster();
    EXPECT_EQ(platform_.ConsoleReadLine(), "");
    EXPECT_EQ(platform_.ConsoleReadLine(), "");
}

TEST_F(ConsoleTest, WritesShowGlyphsAndClearClearsATerminal) {
    // The literal is split because F is a hex digit and would be read as part of the \xf8 escape.
    platform_.ConsoleWrite(
        "Temp 25\xf8"
        "F\r\n");
    platform_.ConsoleClear();
    const std::string shown = terminal_.ReadUntilQuiet();
    EXPECT_NE(shown.find("Temp 25\u00B0F\r"), std::string::npos);
    EXPECT_NE(shown.find("\x1b[H\x1b[2J"), std::string::npos);
}

}  // namespace
}  // namespace vtl
