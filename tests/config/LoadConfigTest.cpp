/*
 * The tests write a Q7WX.CFG, pass it to LoadConfig and check three results: the valid flag, the
 * settings filled in and the error screen, which is returned for the caller to show. Lines are
 * known by position, so a helper builds a good file and each test spoils one part of it. Keys are
 * checked against their positions and values against their ranges, and settings are filled even
 * when the file is refused, because the error screen shows them. Only a missing file starts the
 * set-up dialog, played here by a scripted console.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/LoadConfig.h"
#include "program/Settings.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "tests/config/FakeConsole.h"
#include "util/Error.h"

namespace vtl {
namespace {

using test::FakeConsole;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The file the set-up writes for a station on COM1 at 9600 baud, mph, WX.LOG, call N0CALL.
std::vector<std::string> ExampleLines() {
    return {"TNC=COM1",          "BAUDRATE=9600", "LATITUDE=4512.34N", "LONGITUDE=09345.67W",
            "TempCORRECTION= 0", "KPH=N",         "LOGFILE NAME=WX.LOG", "", "", "N0CALL"};
}

// Quotes keep a comma or a trailing blank inside its entry. A quote within a line is not escaped,
// so the lines passed in must hold none.
std::string QuotedFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += "\"" + line + "\"\r\n";
    return bytes;
}

// The error screen: the bad lines named after the heading, then the values read.
std::vector<std::string> ExpectedErrorScreen(const std::vector<std::string>& problems,
                                             const std::string& port, const std::string& baud,
                                             const std::string& logName) {
    // Three fixed entries come first, so the first problem is at index 3, which some tests below
    // read directly.
    std::vector<std::string> screen = {" ", " ",
                                       "There seems to be an invalid parameter in the Q7WX.CFG file."};
    screen.insert(screen.end(), problems.begin(), problems.end());
    screen.insert(screen.end(), {"Edit or Delete Q7WX.CFG and re-run Ventrolo.", "Values read are:",
                                 " Comm Port = " + port, " Baud rate = " + baud,
                                 "LOG filename = " + logName,
                                 "(The LOG filename must have an extension of .LOG)"});
    return screen;
}

// Follows the problems when a key is missing or in the wrong place. A bad value under the right
// key is reported without it.
const std::string Shifted = "(A line deleted or added, or an unquoted comma, moves every line after it.)";

// The settings and the console live for a whole test, so a test that loads several files writes
// each result over the last. dir_ is declared before path_ because path_ is made from it.
class LoadConfigTest : public ::testing::Test {
protected:
    ConfigLoadResult Load(const std::string& bytes) {
        WriteBytes(path_, bytes);
        return LoadConfig(console_, path_, settings_);
    }
    // The line number counts from 1, as in the messages on the error screen, hence the - 1.
    ConfigLoadResult LoadWith(int line, const std::string& text) {
        std::vector<std::string> lines = ExampleLines();
        lines[line - 1] = text;
        return Load(QuotedFile(lines));
    }

    TempDir dir_;
    std::string path_ = dir_.File("Q7WX.CFG");
    FakeConsole console_;
    ConfigSettings settings_;
};

TEST_F(LoadConfigTest, ExampleFileFillsEverySettingWithoutTouchingTheTerminal) {
    ConfigLoadResult result = Load(QuotedFile(ExampleLines()));

    EXPECT_TRUE(result.valid);
    EXPECT_TRUE(result.errorScreen.empty());
    EXPECT_EQ(settings_.TncPortName, "COM1");
    EXPECT_EQ(settings_.TncBaud, "9600");
    EXPECT_EQ(settings_.Latitude, "4512.34N");
    EXPECT_EQ(settings_.Longitude, "09345.67W");
    EXPECT_EQ(settings_.TempCorrection, 0);
    EXPECT_EQ(settings_.KphDisplay, "N");
    EXPECT_TRUE(settings_.ShowsMph());
    EXPECT_EQ(settings_.LogFileName, "WX.LOG");
    EXPECT_EQ(settings_.BeaconText, "");
    EXPECT_EQ(settings_.RemoteControlCode, "");
    EXPECT_EQ(settings_.MyCall, "N0CALL   ");
    // Reading the terminal would mean that the dialog had started, which must not happen when the
    // file exists.
    EXPECT_EQ(console_.reads, 0);
    EXPECT_EQ(console_.output, "");
}

TEST_F(LoadConfigTest, ValuesAreTakenAfterTheFirstEqualsSignOfTheirKey) {
    // Keys match in any case, and only the first equals sign divides, so A=B.LOG stays whole. The
    // quotes do the same for the comma in the beacon text.
    ConfigLoadResult result = Load(QuotedFile({"tnc=COM10", "BaudRate=2400", "LATITUDE=4512.34S",
                                               "LONGITUDE=09345.67E", "TempCORRECTION=-3", "KPH=Y",
                                               "LOGFILE NAME=A=B.LOG", "Hello, world", "secret",
                                               "w1aw"}));

    EXPECT_TRUE(result.valid) << ::testing::PrintToString(result.errorScreen);
    EXPECT_EQ(settings_.TncPortName, "COM1");  // the four characters after "="
    EXPECT_EQ(settings_.TncBaud, "2400");
    EXPECT_EQ(settings_.Latitude, "4512.34S");
    EXPECT_EQ(settings_.Longitude, "09345.67E");
    EXPECT_EQ(settings_.TempCorrection, -3);
    EXPECT_FALSE(settings_.ShowsMph());
    EXPECT_EQ(settings_.LogFileName, "A=B.LOG");
    EXPECT_EQ(settings_.BeaconText, "Hello, world");
    EXPECT_EQ(settings_.RemoteControlCode, "secret");
    EXPECT_EQ(settings_.MyCall, "w1aw     ");  // as read, not made upper case
}

// A line out of its place would put one setting into another's (a call sign that is the format
// line goes on the air): the file is refused, naming the line and the key that belongs there.
TEST_F(LoadConfigTest, ALineWhoseKeyIsNotThatOfItsPositionRefusesTheFile) {
    std::vector<std::string> full = ExampleLines();
    full[8] = "X9";
    full.push_back("APRSFORMAT=CLASSIC");
    std::vector<std::string> lineEightDeleted = full;
    lineEightDeleted.erase(lineEightDeleted.begin() + 7);
    std::vector<std::string> speedAndLatitudeSwapped = ExampleLines();
    std::swap(speedAndLatitudeSwapped[1], speedAndLatitudeSwapped[2]);
    std::vector<std::string> portWithoutKey = ExampleLines();
    portWithoutKey[0] = "COM2 is the TNC";
    std::vector<std::string> formatWithoutKey = ExampleLines();
    formatWithoutKey.push_back("STANDARD");
    std::vector<std::string> beaconTextIsAKey = ExampleLines();
    beaconTextIsAKey[7] = "KPH=Y";
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> problems;
    } cases[] = {
        {"line 8 deleted",
         lineEightDeleted,
         {"Line 10 must hold the call sign (no key), not \"APRSFORMAT=CLASSIC\""}},
        {"lines 2 and 3 swapped",
         speedAndLatitudeSwapped,
         {"Line 2 must begin with BAUDRATE=, not \"LATITUDE=4512.34N\"",
          "Line 3 must begin with LATITUDE=, not \"BAUDRATE=9600\""}},
        {"port without key", portWithoutKey, {"Line 1 must begin with TNC=, not \"COM2 is the TNC\""}},
        {"format without key",
         formatWithoutKey,
         {"Line 11 must begin with APRSFORMAT=, not \"STANDARD\""}},
        {"beacon text holding a key",
         beaconTextIsAKey,
         {"Line 8 must hold the beacon text (no key), not \"KPH=Y\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigLoadResult result = Load(QuotedFile(c.lines));
        EXPECT_FALSE(result.valid);
        std::vector<std::string> problems = c.problems;
        problems.push_back(Shifted);
        // The expected values are taken from settings_, so this compares the screen with whatever
        // was read from the refused file and doesn't fix those values itself.
        EXPECT_EQ(result.errorScreen,
                  ExpectedErrorScreen(problems, settings_.TncPortName, settings_.TncBaud,
                                      settings_.LogFileName));
    }
    EXPECT_TRUE(Load(QuotedFile(full)).valid);
    EXPECT_EQ(settings_.MyCall, "N0CALL   ");
}

// Only the N of the example file gives mph here; an empty flag counts like Y.
TEST_F(LoadConfigTest, EmptyWindSpeedFlagMeansKilometres) {
    EXPECT_TRUE(LoadWith(6, "KPH=").valid);
    EXPECT_EQ(settings_.KphDisplay, "");
    EXPECT_FALSE(settings_.ShowsMph());
}

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. A blank
// after the equals sign is skipped, an empty value is 0, and -32768 is the lowest value taken.
TEST_F(LoadConfigTest, TemperatureAdjustmentIsRoundedHalvesToEven) {
    const struct {
        const char* line;
        int expected;
    } cases[] = {{"TempCORRECTION=-3", -3},   {"TempCORRECTION=2.5", 2},
                 {"TempCORRECTION=3.5", 4},   {"TempCORRECTION=-2.5", -2},
                 {"TempCORRECTION= 15", 15},  {"TempCORRECTION=", 0},
                 {"TempCORRECTION=-32768", -32768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(LoadWith(5, c.line).valid);
        EXPECT_EQ(settings_.TempCorrection, c.expected);
    }
}

TEST_F(LoadConfigTest, CallSignIsPaddedOrCutToNineAndDefaultsToMycall) {
    // The results fit six blanks being added and the whole cut at nine: N5ABC makes 11 characters
    // and is cut to 9, while AB makes only 8 and stays shorter. DL1ABC-15 fills the nine by
    // itself. The default MYCALL is not padded, so code comparing call signs can't count on a
    // fixed length.
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {{"N5ABC", "N5ABC    "},
                 {"AB", "AB      "},  // two characters and six blanks
                 {"DL1ABC-15", "DL1ABC-15"},
                 {"", "MYCALL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_TRUE(LoadWith(10, c.call).valid);
        EXPECT_EQ(settings_.MyCall, c.expected);
    }
}

TEST_F(LoadConfigTest, SevenLineFileGetsTheDefaultsForTheLastThree) {
    std::vector<std::string> lines = ExampleLines();
    // Entries 8 to 10 are then absent and not just empty, yet they give the same result as empty
    // ones.
    lines.resize(7);
    ConfigLoadResult result = Load(QuotedFile(lines));

    EXPECT_TRUE(result.valid);
    EXPECT_EQ(settings_.BeaconText, "");
    EXPECT_EQ(settings_.RemoteControlCode, "");
    EXPECT_EQ(settings_.MyCall, "MYCALL");
}

// Line 11 is optional: without it, or empty, the classic formats are sent.
TEST_F(LoadConfigTest, FormatLineChoosesTheStandardFormatsOnlyWhenItSaysSo) {
    // The call sign is checked again for each format line because the two are neighbours, and an
    // extra entry must not disturb the one before it.
    EXPECT_TRUE(Load(QuotedFile(ExampleLines())).valid);
    EXPECT_FALSE(settings_.SendsStandardAprs());
    const struct {
        const char* line;
        bool standard;
    } cases[] = {{"APRSFORMAT=STANDARD", true}, {"APRSFORMAT=standard", true},
                 {"APRSFORMAT=CLASSIC", false}, {"APRSFORMAT=", false}};
    for (const auto& c : cases) {
        std::vector<std::string> lines = ExampleLines();
        lines.push_back(c.line);
        EXPECT_TRUE(Load(QuotedFile(lines)).valid) << c.line;
        EXPECT_EQ(settings_.SendsStandardAprs(), c.standard) << c.line;
        EXPECT_EQ(settings_.MyCall, "N0CALL   ") << c.line;
    }
}

// The comma moves every later entry by one: the call sign lands on the format line.
TEST_F(LoadConfigTest, UnquotedCommaSplitsALineIntoTwoEntries) {
    std::string bytes = QuotedFile(ExampleLines());
    bytes.replace(bytes.find("\"\"\r\n"), 4, "Hello, world\r\n");  // line 8, typed by hand

    ConfigLoadResult result = Load(bytes);
    EXPECT_FALSE(result.valid);
    EXPECT_EQ(settings_.BeaconText, "Hello");
    // The blank after the comma is not part of the second entry.
    EXPECT_EQ(settings_.RemoteControlCode, "world");
    EXPECT_EQ(result.errorScreen,
              ExpectedErrorScreen({"Line 11 must begin with APRSFORMAT=, not \"N0CALL\"", Shifted},
                                  "COM1", "9600", "WX.LOG"));
}

TEST_F(LoadConfigTest, FieldsBeyondTheEleventhAreIgnored) {
    std::vector<std::string> lines = ExampleLines();
    lines.push_back("APRSFORMAT=STANDARD");
    // None of the twenty extra lines has a key that would pass a check, so the file can be valid
    // only if reading stops at entry 11.
    for (int i = 0; i < 20; ++i) lines.push_back("extra " + std::to_string(i));

    EXPECT_TRUE(Load(QuotedFile(lines)).valid);
    EXPECT_EQ(settings_.MyCall, "N0CALL   ");
    EXPECT_TRUE(settings_.SendsStandardAprs());
}

// Neither blanks nor empty lines at the end may turn into an entry that is refused for its missing
// key.
TEST_F(LoadConfigTest, TrailingBlanksAfterTheLastLineAreTheEndOfTheFile) {
    EXPECT_TRUE(Load(QuotedFile(ExampleLines()) + "   ").valid);
    EXPECT_EQ(settings_.MyCall, "N0CALL   ");
    EXPECT_TRUE(Load(QuotedFile(ExampleLines()) + "\r\n\r\n").valid);
}

TEST_F(LoadConfigTest, HandWrittenFileWithoutQuotesLoads) {
    // Without quotes the trailing blanks of an entry are dropped, so "Wx  " is read as "Wx".
    // Inside quotes they stay, which is why the quoted "BAUDRATE=9600 " is refused in the next
    // test.
    ConfigLoadResult result = Load(
        "TNC=COM2\r\nBAUDRATE=1200\r\nLATITUDE=4512.34N\r\nLONGITUDE=09345.67W\r\n"
        "TempCORRECTION=5\r\nKPH=Y\r\nLOGFILE NAME=STATION.LOG\r\nWx  \r\nABC\r\nK1ABC\r\n");

    EXPECT_TRUE(result.valid);
    EXPECT_EQ(settings_.TncPortName, "COM2");
    EXPECT_EQ(settings_.TncBaud, "1200");
    EXPECT_EQ(settings_.TempCorrection, 5);
    EXPECT_EQ(settings_.LogFileName, "STATION.LOG");
    EXPECT_EQ(settings_.BeaconText, "Wx");
    EXPECT_EQ(settings_.RemoteControlCode, "ABC");
    EXPECT_EQ(settings_.MyCall, "K1ABC    ");
}

// Each bad value is refused with its line, as the set-up dialog would have refused it.
TEST_F(LoadConfigTest, HandEditedValuesGetTheSetupDialogsChecks) {
    // Values are stricter than keys: com1 and wx.log fail on their case alone. Other cases sit
    // just past a limit, such as 91 degrees, 60 minutes, 32768 or SSID 16, and 1E300 must be
    // refused and not overflow the integer.
    const struct {
        int line;
        const char* text;
        const char* why;
    } cases[] = {
        {1, "TNC=COM3", "is not COM1 or COM2."},
        {1, "TNC=com1", "is not COM1 or COM2."},
        {1, "TNC=COM", "is not COM1 or COM2."},
        {2, "BAUDRATE=19200", "is not 1200, 2400, 4800 or 9600."},
        {2, "BAUDRATE=9600 ", "is not 1200, 2400, 4800 or 9600."},
        {2, "BAUDRATE=", "is not 1200, 2400, 4800 or 9600."},
        {3, "LATITUDE=4512.34 N", "is not DDmm.ddN (N or S)."},
        {3, "LATITUDE=4512.34n", "is not DDmm.ddN (N or S)."},
        {3, "LATITUDE=9112.34N", "is not DDmm.ddN (N or S)."},
        {3, "LATITUDE=", "is not DDmm.ddN (N or S)."},
        {4, "LONGITUDE=9345.67W", "is not DDDmm.xxW (W or E)."},
        {4, "LONGITUDE=09360.00E", "is not DDDmm.xxW (W or E)."},
        {5, "TempCORRECTION=abc", "is not tenths of a degree F (-32768 to 32767)."},
        {5, "TempCORRECTION=&H10", "is not tenths of a degree F (-32768 to 32767)."},
        {5, "TempCORRECTION=32768", "is not tenths of a degree F (-32768 to 32767)."},
        {5, "TempCORRECTION=-40000", "is not tenths of a degree F (-32768 to 32767)."},
        {5, "TempCORRECTION=1E300", "is not tenths of a degree F (-32768 to 32767)."},
        {7, "LOGFILE NAME=wx.log", "does not end in .LOG."},
        {7, "LOGFILE NAME=WX.LOG.BAK", "does not end in .LOG."},
        {7, "LOGFILE NAME=LOG", "does not end in .LOG."},
        {10, "N0CALL-16", "is no call sign (letters and digits, an optional -SSID 0-15)."},
        {10, "N0 CALL", "is no call sign (letters and digits, an optional -SSID 0-15)."},
        {11, "APRSFORMAT=STANDARDS", "is not CLASSIC or STANDARD."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines = ExampleLines();
        lines.resize(11, "APRSFORMAT=CLASSIC");
        lines[static_cast<std::size_t>(c.line - 1)] = c.text;
        ConfigLoadResult result = Load(QuotedFile(lines));
        EXPECT_FALSE(result.valid);
        const std::string problem =
            "Line " + std::to_string(c.line) + ": \"" + c.text + "\" " + c.why;
        // Exactly one problem is expected, without the remark on shifted lines, as every key is in
        // its place.
        EXPECT_EQ(result.errorScreen, ExpectedErrorScreen({problem}, settings_.TncPortName,
                                                          settings_.TncBaud, settings_.LogFileName));
    }
    EXPECT_EQ(console_.output, "");  // shown by the caller, not here
    // The accepted side of two limits: a name that is nothing but the extension, and exactly 90
    // degrees with no minutes.
    EXPECT_TRUE(LoadWith(7, "LOGFILE NAME=.LOG").valid);
    EXPECT_TRUE(LoadWith(3, "LATITUDE=9000.00S").valid);
}

// What the file says reaches the plain terminal only as printable text.
TEST_F(LoadConfigTest, ErrorScreenShowsNoControlCharacterFromTheFile) {
    // The escape byte and the byte 0x9b, which some terminals take for the start of a control
    // sequence, each become a question mark. The quoted text is also cut after 40 characters: 9
    // for the key, 5 for the start of the value and 26 of the 60 x.
    ConfigLoadResult result = LoadWith(3, "LATITUDE=\x1b[2J\x9b" + std::string(60, 'x'));
    ASSERT_FALSE(result.valid);
    EXPECT_EQ(result.errorScreen[3],
              "Line 3: \"LATITUDE=?[2J?" + std::string(26, 'x') + "...\" is not DDmm.ddN (N or S).");
}

// An empty file still exists, so it is refused like any other bad file. If the dialog started
// here, it would write over something the user may want to repair.
TEST_F(LoadConfigTest, EmptyFileIsInvalidAndDoesNotStartTheDialog) {
    ConfigLoadResult result = Load("");

    EXPECT_FALSE(result.valid);
    // Asserted first, because index 3 is read in the next step.
    ASSERT_GE(result.errorScreen.size(), 4u);
    EXPECT_EQ(result.errorScreen[3], "Line 1 must begin with TNC=, not an empty line");
    EXPECT_EQ(settings_.MyCall, "MYCALL");
    EXPECT_EQ(console_.reads, 0);
}

TEST_F(LoadConfigTest, MissingFileRunsTheDialogAndReadsBackWhatItWrote) {
    // The answers are used in order, and an empty one takes the default, as for the two
    // coordinates. The others show what the dialog makes of its input: 2 becomes COM2, -1.2
    // degrees becomes -12 tenths, kph becomes Y, station gets its .LOG, and the call sign is made
    // upper case.
    FakeConsole console({"2", "4800", "", "", "-1.2", "kph", "station", "Wx on the roof, hourly", "",
                         "k1abc", "", "y"});

    ConfigLoadResult result = LoadConfig(console, path_, settings_);

    EXPECT_TRUE(result.valid);
    // An answer left over would mean that the dialog asked fewer questions than the script has,
    // and that later answers went to the wrong ones.
    EXPECT_EQ(console.AnswersLeft(), 0u);
    EXPECT_EQ(settings_.TncPortName, "COM2");
    EXPECT_EQ(settings_.TncBaud, "4800");
    EXPECT_EQ(settings_.Latitude, "0000.00N");
    EXPECT_EQ(settings_.Longitude, "00000.00W");
    EXPECT_EQ(settings_.TempCorrection, -12);
    EXPECT_EQ(settings_.KphDisplay, "Y");
    EXPECT_EQ(settings_.LogFileName, "station.LOG");
    // The comma comes back intact, so the dialog must have written the text in a form that reading
    // does not split.
    EXPECT_EQ(settings_.BeaconText, "Wx on the roof, hourly");
    EXPECT_EQ(settings_.RemoteControlCode, "");
    EXPECT_EQ(settings_.MyCall, "K1ABC    ");
}

TEST_F(LoadConfigTest, UnreadableFileIsReportedAndNeverReplaced) {
    // Permission bits do not stop root, so the file would load and the expected error would never
    // come.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string bytes = QuotedFile(ExampleLines());
    WriteBytes(path_, bytes);
    ASSERT_EQ(::chmod(path_.c_str(), 0), 0);

    // A file that can't be opened must not be taken for a missing one, as the dialog would then
    // replace settings that are still there.
    EXPECT_THROW(LoadConfig(console_, path_, settings_), VentroloError);
    EXPECT_EQ(console_.reads, 0);
    ::chmod(path_.c_str(), 0600);
    // The mode had to be restored first, or this read would fail as well.
    EXPECT_EQ(ReadBytes(path_), bytes);
}

TEST_F(LoadConfigTest, SomethingThatIsNoFileIsNotTakenForAMissingFile) {
    ASSERT_EQ(::mkdir(path_.c_str(), 0700), 0);

    // Opening a directory may succeed and only the reading fail, so both an error and an invalid
    // result are accepted. What counts is checked afterwards: no dialog was started and the
    // directory is still there.
    try {
        EXPECT_FALSE(LoadConfig(console_, path_, settings_).valid);
    } catch (const VentroloError&) {
        // Refusing to read it is as good as finding nothing valid in it.
    }
    EXPECT_EQ(console_.reads, 0);
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}

}  // namespace
}  // namespace vtl
