/*
 * Runs the full-screen file viewer from start to end on files written to the fixture's directory.
 * Row 1 is the header and rows 2 to 25 show 24 lines of text. The viewer shows MSG.VTL, or asks
 * for a name first when ViewerAsksName is set. It returns only when a key or a due update ends it,
 * so each test queues its keys or sets the due time before the call and reads the screen
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "aprs/AprsFixture.h"
#include "ui/PopupWindows.h"
#include "ui/WindowCommands.h"

namespace vtl::test {
namespace {

// Extended keys are a zero byte and a scan code, so the length must be given to keep the zero.
const std::string Up("\0\x48", 2), Down("\0\x50", 2), PgUp("\0\x49", 2), PgDn("\0\x51", 2),
    Home("\0\x47", 2), End("\0\x4f", 2), Esc("\x1b");

// Colours 7 on 1 give the attribute 0x17, which a test looks for in the last cell to see that the
// viewer cleared the whole screen in the window's colours.
class FileViewerTest : public AprsFixture {
protected:
    FileViewerTest() {
        program.screen.SetTextWindow();
        program.screen.SetColors(7, 1);
    }
    // Lines "line 1" ... "line n", CR LF ended.
    void WriteLines(const std::string& name, int count) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
        dir.Write(name, text);
    }
    void Keys(const std::vector<std::string>& keys) {
        for (const auto& key : keys) sim.TypeKeys(key);
    }
    // Builds the full 80 columns of row 1. The padding also cuts, so a file name longer than 19
    // characters loses its end. Line numbers are passed with the leading blank they are shown
    // with, as in " 25".
    static std::string Header(const std::string& line, const std::string& file) {
        auto pad = [](std::string text, size_t width) {
            text.resize(width, ' ');
            return text;
        };
        return "Line:" + pad(line, 8) + "File: " + pad(file, 19) + "Quit: ESC   Move \x18 \x19" +
               " PGUP PGDN HOME END   ";
    }
    // The text must not be longer than 80 characters, because the unsigned subtraction would wrap
    // round to a huge count.
    static std::string Line(const std::string& text) {
        return text + std::string(80 - text.size(), ' ');
    }
    // The number shown in the header.
    int TopLine() const { return std::stoi(Row(1).substr(5, 8)); }
};

TEST_F(FileViewerTest, MessagesFileWithItsHeaderAndTheIndicatorCleared) {
    WriteLines("MSG.VTL", 30);
    program.MessageWaiting = 1;
    Keys({PgDn, Esc});

    FileViewer(program);

    EXPECT_EQ(program.MessageWaiting, 0);
    EXPECT_EQ(Row(1), Header(" 25", "MSG.VTL"));
    EXPECT_EQ(Row(1).size(), 80u);
    EXPECT_EQ(Row(2), Line("line 25"));
    EXPECT_EQ(Row(7), Line("line 30"));
    EXPECT_EQ(Row(8), Line(""));
    EXPECT_EQ(Row(25), Line(""));
    EXPECT_EQ(CellAt(program.screen.Cells(), 25, 80).attr, 0x17);
}

TEST_F(FileViewerTest, MovingThroughThirtyLines) {
    const struct {
        const char* name;
        std::vector<std::string> keys;
        int top;
    } cases[] = {
        {"PgDn", {PgDn}, 25},
        {"End", {End}, 6},
        {"End twice", {End, End}, 6},
        {"Down stops at the last line", std::vector<std::string>(40, Down), 30},
        {"PgDn then Up", {PgDn, Up}, 24},
        {"PgUp from 10", {Down, Down, Down, Down, Down, Down, Down, Down, Down, PgUp}, 1},
        {"Up at the top", {Up}, 1},
        {"Home", {PgDn, Home}, 1},
        {"other keys", {"x", std::string("\0\x3b", 2)}, 1},
    };
    WriteLines("MSG.VTL", 30);
    for (const auto& c : cases) {
        Keys(c.keys);
        sim.TypeKeys(Esc);
        FileViewer(program);
        EXPECT_EQ(TopLine(), c.top) << c.name;
        EXPECT_EQ(Row(2), Line(c.top <= 30 ? "line " + std::to_string(c.top) : "")) << c.name;
    }
}

TEST_F(FileViewerTest, ALongFileShowsItsFirst480Lines) {
    WriteLines("MSG.VTL", 600);
    Keys({End, Esc});
    FileViewer(program);
    EXPECT_EQ(TopLine(), 456);
    EXPECT_EQ(Row(25), Line("line 479"));

    Keys(std::vector<std::string>(30, Down));
    sim.TypeKeys(Esc);
    FileViewer(program);
    EXPECT_EQ(TopLine(), 31);

    std::vector<std::string> keys(19, PgDn);
    keys.insert(keys.end(), 40, Down);
    keys.push_back(Esc);
    Keys(keys);
    FileViewer(program);
    EXPECT_EQ(TopLine(), 479);
    EXPECT_EQ(Row(2), Line("line 479"));
    EXPECT_EQ(Row(3), Line("line 480"));
    EXPECT_EQ(Row(4), Line(""));
}

TEST_F(FileViewerTest, LongLinesAreCutAndAnyByteIsAGlyph) {
    std::string bytes;
    // CR and LF are left out because they would split the line under test.
    for (int c = 0; c < 256; ++c)
        if (c != '\r' && c != '\n') bytes += static_cast<char>(c);
    // The three lines end in CR LF, in LF alone and with the end of the file, and each must still
    // be read as one line.
    dir.Write("MSG.VTL", "short\r\n" + bytes + "\nlast");
    Keys({Esc});
    FileViewer(program);
    EXPECT_EQ(Row(2), Line("short"));
    EXPECT_EQ(Row(3), bytes.substr(0, 80));
    EXPECT_EQ(Row(4), Line("last"));
}

TEST_F(FileViewerTest, AFileWithoutLineEndsIsReadOnlyWithinTheTextStorage) {
    // The zero bytes must fill the row as characters, neither ending the text nor turning into
    // blanks. As they make a single line, Down has nowhere to go.
    dir.Write("MSG.VTL", std::string(3'000'000, '\0'));
    Keys({Down, Esc});
    FileViewer(program);
    EXPECT_EQ(TopLine(), 1);  // one line only
    EXPECT_EQ(Row(2), std::string(80, '\0'));
    EXPECT_EQ(Row(3), Line(""));
}

TEST_F(FileViewerTest, NoMessagesFileClearsTheIndicatorAndShowsNothing) {
    program.MessageWaiting = 1;
    program.screen.PrintAt(3, 1, "untouched");
    // No Esc is queued, so the viewer has to return by itself, and it must leave this key for
    // whoever reads next.
    sim.TypeKeys("k");
    FileViewer(program);
    EXPECT_EQ(program.MessageWaiting, 0);
    EXPECT_EQ(Row(3), Line("untouched"));
    EXPECT_EQ(sim.PollKey(), "k");
}

TEST_F(FileViewerTest, AnUpdateFallingDueEndsTheViewer) {
    WriteLines("MSG.VTL", 30);
    // With no key queued, the due update is the only thing that can end the viewer.
    UpdateDueIn(30);
    FileViewer(program);
    EXPECT_NEAR(sim.Elapsed(), 30.0, 0.1);
    EXPECT_EQ(TopLine(), 1);
}

TEST_F(FileViewerTest, AskedNameIsTypedAndEditedAndShownCut) {
    WriteLines("A-RATHER-LONG-FILE-NAME.TXT", 3);
    program.ViewerAsksName = 1;
    program.MessageWaiting = 1;
    // The name is typed with a wrong last letter, which Backspace and "T" then correct. The file
    // opens only if the edited name is used in full, although the header shows just its first 19
    // characters.
    for (char c : std::string("A-RATHER-LONG-FILE-NAME.TXX")) sim.TypeKeys(std::string(1, c));
    Keys({"\b", "T", "\r", Down, Esc});

    FileViewer(program);

    EXPECT_EQ(Row(1), Header(" 2", "A-RATHER-LONG-FILE-"));
    EXPECT_EQ(Row(2), Line("line 2"));
    // Another file than the messages file was shown, so the indicator stays on.
    EXPECT_EQ(program.MessageWaiting, 1);
}

TEST_F(FileViewerTest, NamePromptEndsQuietlyWithoutAFileToShow) {
    dir.Write("EXISTS.TXT", "text\r\n");
    std::filesystem::create_directory(dir.File("ADIR"));
    const struct {
        const char* name;
        std::vector<std::string> keys;
    } cases[] = {
        {"empty answer", {"\r"}},
        {"Esc", {Esc}},
    };
    program.ViewerAsksName = 1;
    for (const auto& c : cases) {
        Keys(c.keys);
        // This is queued as a single key and must still be there afterwards, which shows that the
        // prompt ended without opening a viewer that waits for keys.
        sim.TypeKeys("after");
        FileViewer(program);
        EXPECT_EQ(Row(1).substr(0, 14), "File to view? ") << c.name;
        EXPECT_EQ(sim.PollKey(), "after") << c.name;
    }
}

// A name that reaches column 80 leaves the cursor waiting to wrap: Backspace still blanks the
// last character's cell, column 80.
TEST_F(FileViewerTest, BackspaceAtTheEndOfTheRowBlanksColumnEighty) {
    program.ViewerAsksName = 1;
    // The prompt takes 14 columns, so 66 letters fill columns 15 to 80. The different last letter
    // makes it visible which cell was blanked.
    for (int i = 0; i < 66; ++i) sim.TypeKeys(i == 65 ? "Z" : "A");
    sim.TypeKeys("\b");
    sim.TypeKeys(Esc);
    FileViewer(program);
    EXPECT_EQ(Row(1).substr(78, 2), "A ");
}

// Names are looked up as DOS names are, in any letter case; a name that is not there is said.
TEST_F(FileViewerTest, NamesAreFoundInAnyCaseAndAMissingOneIsSaid) {
    dir.Write("T30.TXT", "thirty\r\n");
    // A directory matches by name but is no file to show, so it must be reported as not found.
    std::filesystem::create_directory(dir.File("ADIR"));
    const struct {
        const char* name;
        const char* row2;  // what the viewer shows
    } cases[] = {
        {"t30.txt", "thirty"},
        {"T30.txt", "thirty"},
        {"T30.TXT", "thirty"},
        {"t31.txt", "t31.txt not found."},
        {"adir", "adir not found."},
    };
    program.ViewerAsksName = 1;
    for (const auto& c : cases) {
        program.screen.SetTextWindow();
        for (char ch : std::string(c.name)) sim.TypeKeys(std::string(1, ch));
        sim.TypeKeys("\r");
        // One key is enough for both outcomes, since the "not found" message also stays until a
        // key is pressed.
        sim.TypeKeys(Esc);
        FileViewer(program);
        EXPECT_EQ(Row(2).substr(0, std::string(c.row2).size()), c.row2) << c.name;
        EXPECT_EQ(sim.PollKey(), "") << c.name;  // Esc, or any key, ended it
    }
}

// The prompt gives way to an update that falls due and comes back with what was typed.
TEST_F(FileViewerTest, AnUpdateFallingDueKeepsTheNameForThePromptToComeBack) {
    dir.Write("AB", "text\r\n");
    program.ViewerAsksName = 1;
    UpdateDueIn(10);
    sim.TypeKeys("A");
    // The rest of the name comes after the update at 10 s, so the first call ends with only "A"
    // typed and the second call receives these keys.
    sim.ScriptKey(20, "B");
    sim.ScriptKey(21, "\r");
    FileViewer(program);
    EXPECT_NEAR(sim.Elapsed(), 10.0, 0.1);
    EXPECT_EQ(program.pendingPrompt.scanCode, 47);
    EXPECT_EQ(program.pendingPrompt.typed, "A");

    // Without a new due time the second call would meet the same overdue update and give way
    // again.
    UpdateDueIn(300);  // the loop has run the update
    program.screen.SetTextWindow();
    // The prompt starts with the kept "A", takes "B" at 20 s and Enter at 21 s, and so opens the
    // file AB. The pending prompt is then cleared.
    FileViewer(program);  // Alt+V again, from the loop
    EXPECT_EQ(program.pendingPrompt.scanCode, 0);
    EXPECT_EQ(Row(1).substr(0, 5), "Line:");
    EXPECT_EQ(Row(2).substr(0, 4), "text");
}

TEST_F(FileViewerTest, AltVAsksAndRestoresEverything) {
    WriteLines("NOTES.TXT", 2);
    // Row 6 lies outside the text window set below but under the full-screen viewer, so it is the
    // same afterwards only if the screen is put back.
    program.screen.PrintAt(6, 1, "monitor text");
    const std::string before = Row(6);
    program.screen.SetTextWindow(15, 22);
    for (char c : std::string("NOTES.TXT\r")) sim.TypeKeys(std::string(1, c));
    sim.TypeKeys(Esc);

    // The test does not set ViewerAsksName itself. That the typed name and Esc are used up shows
    // that the command asked for a file, and the flag must be off again when it returns.
    CommandViewer(program);

    EXPECT_EQ(Row(6), before);
    EXPECT_EQ(program.ViewerAsksName, 0);
    EXPECT_TRUE(program.keyText.empty());
    EXPECT_EQ(sim.PollKey(), "");
}

}  // namespace
}  // namespace vtl::test
