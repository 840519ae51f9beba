/*
 * Runs the field editor, and in one test the typed-line reader, on a simulated platform, then
 * checks how the edit ended, what text came back and which cells changed. Keys are queued or
 * scripted for a later second before the call, because the editor keeps control until a key, the
 * length limit or waiting work ends it. Time is the simulator's, so waits can be checked to the
 * second. Waiting work is an update falling due or bytes piling up on a serial port.
 */
#include "ui/EditField.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/ScriptedDevice.h"
#include "platform/SimPlatform.h"
#include "program/Program.h"
#include "util/DateTimeText.h"

namespace vtl::test {
namespace {

const std::string Letters = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()_+\\/=-'<>?,.+";
const std::string Esc = "\x1b";
// The length is given because the string begins with a NUL; built from the literal alone it would
// be empty.
const std::string AltQ = std::string("\0\x10", 2);
const std::string Up = std::string("\0H", 2);
const std::string AltF1 = std::string("\0h", 2);  // scan code 104, the letter h

class EditFieldTest : public ::testing::Test {
protected:
    EditFieldTest() {
        sim.AttachDevice("COM1", tnc);
        program.tncPort = sim.OpenSerial("COM1", 9600, 8192);
        program.clock.SetDate({2000, 3, 21});
        program.clock.SetTime({10, 0, 0});
        program.CurrentDate = DateText(program.clock.Now());
        UpdateDueIn(300);
        program.screen.SetTextWindow();
        program.screen.MoveCursor(5, 10);
    }
    // Writes one due time in both forms the program keeps, seconds since midnight plus a delay and
    // monotonic seconds. A negative value makes the update already overdue.
    void UpdateDueIn(int seconds) {
        program.UpdateBase = static_cast<long>(program.clock.Now().SecondsSinceMidnight());
        program.UpdateDelay = seconds;
        program.updateDueMonotonic = sim.Elapsed() + seconds;
    }
    // Keys the editor does not read stay queued for whatever polls next, including a second call
    // in the same test.
    EditEnd Edit(std::initializer_list<std::string> keys, const std::string& allowed,
                 int maxLength) {
        for (const auto& key : keys) sim.TypeKeys(key);
        return EditField(program, lastKey, allowed, result, maxLength);
    }
    // Screen columns count from 1 and the string from 0, so offset 9 is column 10, where the
    // constructor left the cursor.
    std::string Field(int width) const { return sim.ScreenRow(5).substr(9, width); }

    SimPlatform sim;
    // Declared after the platform it is built on, so it is also destroyed first.
    Program program{sim};
    std::shared_ptr<ScriptedDevice> tnc = std::make_shared<ScriptedDevice>();
    // Starts as "stale" so that a call which leaves either string unwritten shows up.
    std::string lastKey = "stale", result = "stale";
};

TEST_F(EditFieldTest, TypedLettersAreUpperCaseAndEnterEnds) {
    EXPECT_EQ(Edit({"a", "b", "\r"}, Letters, 30), EditEnd::Entered);
    EXPECT_EQ(result, "AB");
    EXPECT_EQ(lastKey, "\r");
    EXPECT_EQ(Field(3), "AB ");
    EXPECT_EQ(program.screen.CursorColumn(), 12);
}

TEST_F(EditFieldTest, EnterOnAnEmptyFieldGivesTheEmptyText) {
    EXPECT_EQ(Edit({"\r"}, Letters, 30), EditEnd::Entered);
    EXPECT_EQ(result, "");
}

TEST_F(EditFieldTest, FieldEndsByItselfAtItsLength) {
    EXPECT_EQ(Edit({"x", "0", "5", "6"}, "123456789", 1), EditEnd::Filled);
    EXPECT_EQ(result, "5");
    EXPECT_EQ(program.platform.PollKey(), "6");  // the next key is left alone

    EXPECT_EQ(Edit({"1", "2", "3", "4"}, "1234567890", 3), EditEnd::Filled);
    EXPECT_EQ(result, "123");
}

TEST_F(EditFieldTest, ConfirmationAcceptsTheParenthesisLikeALetter) {
    EXPECT_EQ(Edit({"x", "("}, "(YN)", 1), EditEnd::Filled);
    EXPECT_EQ(result, "(");
    EXPECT_EQ(Edit({"y"}, "(YN)", 1), EditEnd::Filled);
    EXPECT_EQ(result, "Y");
}

// A typed q and Enter would also give "Q", so the returned EditEnd is what tells quitting from
// text.
TEST_F(EditFieldTest, EscAltQAndUpEndWithTheirCodesAndDropTheText) {
    EXPECT_EQ(Edit({"a", "b", Esc}, Letters, 30), EditEnd::Quit);
    EXPECT_EQ(result, "Q");
    EXPECT_EQ(Edit({"1", AltQ}, "1234567890", 6), EditEnd::Quit);
    EXPECT_EQ(result, "Q");
    EXPECT_EQ(Edit({"1", Up}, "1234567890", 6), EditEnd::Up);
    EXPECT_EQ(result, "UP");
}

// The h of Alt+F1 would pass as H if the second byte were looked at alone.
TEST_F(EditFieldTest, ExtendedKeysAreIgnoredEvenWhenTheirScanCodeIsALetter) {
    EXPECT_EQ(Edit({AltF1, std::string("\0;", 2), "1", "\r"}, Letters, 30), EditEnd::Entered);
    EXPECT_EQ(result, "1");
}

TEST_F(EditFieldTest, BackspaceBlanksTheLastCellAndTheNextCharacterTakesIt) {
    EXPECT_EQ(Edit({"1", "2", "3", "\b", "4", "\r"}, "1234567890", 6), EditEnd::Entered);
    EXPECT_EQ(result, "124");
    EXPECT_EQ(Field(4), "124 ");

    // The first edit left the cursor after its text, so it goes back to column 10 for the next.
    program.screen.MoveCursor(5, 10);
    EXPECT_EQ(Edit({"1", "2", "3", "\b", "\b", "\r"}, "1234567890", 6), EditEnd::Entered);
    EXPECT_EQ(result, "1");
    EXPECT_EQ(Field(4), "1   ");
    EXPECT_EQ(program.screen.CursorColumn(), 11);
}

// The dialogs' field and a prompt's line edit alike: a character in column 80 leaves the cursor
// waiting to wrap, and Backspace still takes back that character and blanks its cell.
TEST_F(EditFieldTest, BothFormsTakeBackTheCharacterOfTheLastColumn) {
    const struct {
        const char* form;
        std::function<std::string()> edit;
        std::string line, cells;
    } cases[] = {
        {"field", [&] { EditField(program, lastKey, Letters, result, 10); return result; }, "AC", "AC"},
        {"prompt", [&] { std::string line; ReadTypedLine(program, line, 10); return line; }, "ac", "ac"},
    };
    for (const auto& c : cases) {
        program.screen.PrintAt(5, 78, "x  ");
        program.screen.MoveCursor(5, 79);
        // From column 79, a and b fill columns 79 and 80, two Backspaces clear both, and a and c
        // refill them. The x in column 78 must survive.
        for (const char* key : {"a", "b", "\b", "\b", "a", "c", "\r"}) sim.TypeKeys(key);
        EXPECT_EQ(c.edit(), c.line) << c.form;
        EXPECT_EQ(sim.ScreenRow(5).substr(77, 3), "x" + c.cells) << c.form;
    }
}

TEST_F(EditFieldTest, BackspaceOnAnEmptyFieldChangesNothing) {
    program.screen.PrintAt(5, 9, "x");
    EXPECT_EQ(Edit({"\b", "7", "\r"}, "1234567890", 6), EditEnd::Entered);
    EXPECT_EQ(result, "7");
    EXPECT_EQ(sim.ScreenRow(5).substr(8, 3), "x7 ");
}

// Both keys come before the update due at 300 seconds, so Enter ends the field at 200.
TEST_F(EditFieldTest, WaitsForKeysWithoutEndingEarly) {
    const double start = sim.Elapsed();
    sim.ScriptKey(start + 100, "4");
    sim.ScriptKey(start + 200, "\r");
    EXPECT_EQ(EditField(program, lastKey, "1234567890", result, 6), EditEnd::Entered);
    EXPECT_EQ(result, "4");
    EXPECT_NEAR(sim.Elapsed() - start, 200, 1e-6);
}

// The update at 30 seconds comes before the key at 40, so the 3 is not in the result.
TEST_F(EditFieldTest, UpdateFallingDueEndsTheFieldWithTheTextSoFar) {
    UpdateDueIn(30);
    const double start = sim.Elapsed();
    sim.ScriptKey(start + 40, "3");
    EXPECT_EQ(Edit({"1", "2"}, "1234567890", 6), EditEnd::WorkWaiting);
    EXPECT_EQ(result, "12");
    EXPECT_NEAR(sim.Elapsed() - start, 30, 1e-6);
}

// The 4000 bytes at 5 seconds do not end the field; the one more at 8 seconds does.
TEST_F(EditFieldTest, FillingTncBufferEndsTheFieldAlsoWhenReceiveOnly) {
    program.ReceiveOnlyMode = 1;
    UpdateDueIn(-10);  // ignored while receive-only
    const double start = sim.Elapsed();
    tnc->SendAt(start + 5, std::string(4000, 'a'));
    tnc->SendAt(start + 8, "b");
    EXPECT_EQ(Edit({"1"}, "1234567890", 6), EditEnd::WorkWaiting);
    EXPECT_EQ(result, "1");
    EXPECT_NEAR(sim.Elapsed() - start, 8, 1e-6);
}

TEST_F(EditFieldTest, StationBacklogEndsTheField) {
    auto station = std::make_shared<ScriptedDevice>();
    sim.AttachDevice("COM2", station);
    program.stationPort = sim.OpenSerial("COM2", 2400, 16382);
    // No key is typed, so the result must change from "stale" to empty.
    station->SendAt(sim.Elapsed() + 3, std::string(7191, 'x'));
    EXPECT_EQ(Edit({}, "1234567890", 6), EditEnd::WorkWaiting);
    EXPECT_EQ(result, "");
}

}  // namespace
}  // namespace vtl::test
