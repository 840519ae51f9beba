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

std::string QuotedFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += "\"" + line + "\"\r\n";
    return bytes;
}

std::vector<std::string> ExpectedErrorScreen(const std::string& port, const std::string& baud,
                                             const std::string& logName) {
    return {" ",
            " ",
            "There seems to be an invalid parameter in the Q7WX.CFG file.",
            "Edit or Delete Q7WX.CFG and re-run Ventrolo.",
            "Values read are:",
            " Comm Port = " + port,
            " Baud rate = " + baud,
            "LOG filename = " + logName,
            "(The LOG filename must have an extension of .LOG)",
            "(Longitude, Latitude, and temperature adjustment were not checked.)"};
}

class LoadConfigTest : public ::testing::Test {
protected:
    ConfigLoadResult Load(const std::string& bytes) {
        WriteBytes(path_, bytes);
        return LoadConfig(console_, path_, settings_);
    }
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
    EXPECT_EQ(console_.reads, 0);
    EXPECT_EQ(console_.output, "");
}

TEST_F(LoadConfigTest, ValuesAreTakenAfterTheFirstEqualsSignAndKeysAreNotCompared) {
    ConfigLoadResult result = Load(QuotedFile({"PORT=COM10", "X=2400", "4512.34S", "a=b=c",
                                               "T=-3", "KPH=Y", "=A=B.LOG", "Hello, world",
                                               "secret", "w1aw"}));

    EXPECT_TRUE(result.valid);
    EXPECT_EQ(settings_.TncPortName, "COM1");  // the four characters after "="
    EXPECT_EQ(settings_.TncBaud, "2400");
    EXPECT_EQ(settings_.Latitude, "4512.34S");  // no "=": the whole entry
    EXPECT_EQ(settings_.Longitude, "b=c");
    EXPECT_EQ(settings_.TempCorrection, -3);
    EXPECT_FALSE(settings_.ShowsMph());
    EXPECT_EQ(settings_.LogFileName, "A=B.LOG");
    EXPECT_EQ(settings_.BeaconText, "Hello, world");
    EXPECT_EQ(settings_.RemoteControlCode, "secret");
    EXPECT_EQ(settings_.MyCall, "w1aw     ");  // as read, not made upper case
}

TEST_F(LoadConfigTest, PortEntryWithoutKeyGivesItsFirstFourCharacters) {
    EXPECT_TRUE(LoadWith(1, "COM2 is the TNC").valid);
    EXPECT_EQ(settings_.TncPortName, "COM2");
}

TEST_F(LoadConfigTest, EmptyWindSpeedFlagMeansKilometres) {
    EXPECT_TRUE(LoadWith(6, "KPH=").valid);
    EXPECT_EQ(settings_.KphDisplay, "");
    EXPECT_FALSE(settings_.ShowsMph());
}

TEST_F(LoadConfigTest, TemperatureAdjustmentIsRoundedHalvesToEven) {
    const struct {
        const char* line;
        int expected;
    } cases[] = {{"TempCORRECTION=-3", -3},   {"TempCORRECTION=2.5", 2},
                 {"TempCORRECTION=3.5", 4},   {"TempCORRECTION=-2.5", -2},
                 {"TempCORRECTION= 15", 15},  {"TempCORRECTION=abc", 0},
                 {"TempCORRECTION=", 0},      {"TempCORRECTION=&H10", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(LoadWith(5, c.line).valid);
        EXPECT_EQ(settings_.TempCorrection, c.expected);
    }
}

TEST_F(LoadConfigTest, TemperatureAdjustmentBeyondSixteenBitsIsAnOverflow) {
    for (const char* line :
         {"TempCORRECTION=32768", "TempCORRECTION=-40000", "TempCORRECTION=1E300"}) {
        SCOPED_TRACE(line);
        try {
            LoadWith(5, line);
            ADD_FAILURE() << "no error raised";
        } catch (const VentroloError& error) {
            EXPECT_EQ(error.Code(), err::Overflow);
        }
    }
    EXPECT_TRUE(LoadWith(5, "TempCORRECTION=-32768").valid);
    EXPECT_EQ(settings_.TempCorrection, -32768);
}

TEST_F(LoadConfigTest, CallSignIsPaddedOrCutToNineAndDefaultsToMycall) {
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {{"N5ABC", "N5ABC    "},
                 {"AB", "AB      "},  // two characters and six blanks
                 {"DL1ABCD-15", "DL1ABCD-1"},
                 {"", "MYCALL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_TRUE(LoadWith(10, c.call).valid);
        EXPECT_EQ(settings_.MyCall, c.expected);
    }
}

TEST_F(LoadConfigTest, SevenLineFileGetsTheDefaultsForTheLastThree) {
    std::vector<std::string> lines = ExampleLines();
    lines.resize(7);
    ConfigLoadResult result = Load(QuotedFile(lines));

    EXPECT_TRUE(result.valid);
    EXPECT_EQ(settings_.BeaconText, "");
    EXPECT_EQ(settings_.RemoteControlCode, "");
    EXPECT_EQ(settings_.MyCall, "MYCALL");
}

// Line 11 is optional: without it, or with any other value, the classic formats are sent.
TEST_F(LoadConfigTest, FormatLineChoosesTheStandardFormatsOnlyWhenItSaysSo) {
    EXPECT_TRUE(Load(QuotedFile(ExampleLines())).valid);
    EXPECT_FALSE(settings_.SendsStandardAprs());
    const struct {
        const char* line;
        bool standard;
    } cases[] = {{"APRSFORMAT=STANDARD", true}, {"APRSFORMAT=standard", true},
                 {"APRSFORMAT=CLASSIC", false}, {"APRSFORMAT=", false},
                 {"STANDARD", true},            {"APRSFORMAT=STANDARDS", false}};
    for (const auto& c : cases) {
        std::vector<std::string> lines = ExampleLines();
        lines.push_back(c.line);
        EXPECT_TRUE(Load(QuotedFile(lines)).valid) << c.line;
        EXPECT_EQ(settings_.SendsStandardAprs(), c.standard) << c.line;
        EXPECT_EQ(settings_.MyCall, "N0CALL   ") << c.line;
    }
}

TEST_F(LoadConfigTest, UnquotedCommaSplitsALineIntoTwoEntries) {
    std::string bytes = QuotedFile(ExampleLines());
    bytes.replace(bytes.find("\"\"\r\n"), 4, "Hello, world\r\n");  // line 8, typed by hand

    EXPECT_TRUE(Load(bytes).valid);
    EXPECT_EQ(settings_.BeaconText, "Hello");
    EXPECT_EQ(settings_.RemoteControlCode, "world");
    EXPECT_EQ(settings_.MyCall, "MYCALL");  // line 9 (empty) became the call sign
}

TEST_F(LoadConfigTest, FieldsBeyondTheTwelfthAreIgnored) {
    std::vector<std::string> lines = ExampleLines();
    for (int i = 0; i < 20; ++i) lines.push_back("extra " + std::to_string(i));

    EXPECT_TRUE(Load(QuotedFile(lines)).valid);
    EXPECT_EQ(settings_.MyCall, "N0CALL   ");
}

TEST_F(LoadConfigTest, TrailingBlanksAfterTheLastLineAreTheEndOfTheFile) {
    EXPECT_TRUE(Load(QuotedFile(ExampleLines()) + "   ").valid);
    EXPECT_EQ(settings_.MyCall, "N0CALL   ");
    EXPECT_TRUE(Load(QuotedFile(ExampleLines()) + "\r\n\r\n").valid);
}

TEST_F(LoadConfigTest, HandWrittenFileWithoutQuotesLoads) {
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

TEST_F(LoadConfigTest, SwappedSpeedAndLatitudeLinesShowTheErrorScreen) {
    std::vector<std::string> lines = ExampleLines();
    std::swap(lines[1], lines[2]);
    ConfigLoadResult result = Load(QuotedFile(lines));

    EXPECT_FALSE(result.valid);
    EXPECT_EQ(result.errorScreen, ExpectedErrorScreen("COM1", "4512.34N", "WX.LOG"));
    EXPECT_EQ(console_.output, "");  // shown by the caller, not here
}

TEST_F(LoadConfigTest, EachOfTheThreeChecksRefusesABadValue) {
    const struct {
        int line;
        const char* text;
        const char* port;
        const char* baud;
        const char* logName;
    } cases[] = {
        {1, "TNC=COM3", "COM3", "9600", "WX.LOG"},
        {1, "TNC=com1", "com1", "9600", "WX.LOG"},
        {1, "TNC=COM", "COM", "9600", "WX.LOG"},
        {2, "BAUDRATE=19200", "COM1", "19200", "WX.LOG"},
        {2, "BAUDRATE=9600 ", "COM1", "9600 ", "WX.LOG"},
        {2, "BAUDRATE=", "COM1", "", "WX.LOG"},
        {7, "LOGFILE NAME=wx.log", "COM1", "9600", "wx.log"},
        {7, "LOGFILE NAME=WX.LOG.BAK", "COM1", "9600", "WX.LOG.BAK"},
        {7, "LOGFILE NAME=LOG", "COM1", "9600", "LOG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigLoadResult result = LoadWith(c.line, c.text);
        EXPECT_FALSE(result.valid);
        EXPECT_EQ(result.errorScreen, ExpectedErrorScreen(c.port, c.baud, c.logName));
    }
    EXPECT_TRUE(LoadWith(7, "LOGFILE NAME=.LOG").valid);
}

TEST_F(LoadConfigTest, EmptyFileIsInvalidAndDoesNotStartTheDialog) {
    ConfigLoadResult result = Load("");

    EXPECT_FALSE(result.valid);
    EXPECT_EQ(result.errorScreen, ExpectedErrorScreen("", "", ""));
    EXPECT_EQ(settings_.MyCall, "MYCALL");
    EXPECT_EQ(console_.reads, 0);
}

TEST_F(LoadConfigTest, MissingFileRunsTheDialogAndReadsBackWhatItWrote) {
    FakeConsole console({"2", "4800", "", "", "-12", "kph", "station", "Wx on the roof, hourly", "",
                         "k1abc", "", "y"});

    ConfigLoadResult result = LoadConfig(console, path_, settings_);

    EXPECT_TRUE(result.valid);
    EXPECT_EQ(console.AnswersLeft(), 0u);
    EXPECT_EQ(settings_.TncPortName, "COM2");
    EXPECT_EQ(settings_.TncBaud, "4800");
    EXPECT_EQ(settings_.Latitude, "0000.00N");
    EXPECT_EQ(settings_.Longitude, "00000.00W");
    EXPECT_EQ(settings_.TempCorrection, -12);
    EXPECT_EQ(settings_.KphDisplay, "Y");
    EXPECT_EQ(settings_.LogFileName, "station.LOG");
    EXPECT_EQ(settings_.BeaconText, "Wx on the roof, hourly");
    EXPECT_EQ(settings_.RemoteControlCode, "");
    EXPECT_EQ(settings_.MyCall, "K1ABC    ");
}

TEST_F(LoadConfigTest, UnreadableFileIsReportedAndNeverReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string bytes = QuotedFile(ExampleLines());
    WriteBytes(path_, bytes);
    ASSERT_EQ(::chmod(path_.c_str(), 0), 0);

    EXPECT_THROW(LoadConfig(console_, path_, settings_), VentroloError);
    EXPECT_EQ(console_.reads, 0);
    ::chmod(path_.c_str(), 0600);
    EXPECT_EQ(ReadBytes(path_), bytes);
}

TEST_F(LoadConfigTest, SomethingThatIsNoFileIsNotTakenForAMissingFile) {
    ASSERT_EQ(::mkdir(path_.c_str(), 0700), 0);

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
