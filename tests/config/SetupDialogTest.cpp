/*
 * Plays scripted answers into RunSetupDialog through a fake console, then checks both the
 * configuration file it writes and the text it prints. ExampleAnswers supplies a script that
 * passes, ExampleWith swaps the answer of one step for a sequence, and Run plays the script and
 * hands back the lines of the file for the tests to index. The console of the latest run stays in
 * the fixture, so a check on its output or its clears must follow the Run it is about. The last
 * tests cover a dialog that gets no usable answer, which must end with an error and leave no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "config/LoadConfig.h"
#include "program/Settings.h"
#include "support/Errors.h"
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

// The values are positions in ExampleAnswers, so the order here must follow the order of the
// questions. Port to Format are also the positions of the lines in the file (Lat is 2, and so is
// the LATITUDE line); Confirm, 11, has no line there.
enum Step { Port, Baud, Lat, Lon, Temp, Wind, Log, Beacon, Code, Call, Format, Confirm };

// The prompts are spelled out to the last blank because the tests compare the printed text
// exactly.
const std::string PortPrompt = "Which COM port for TNC ? ";
const std::string BaudPrompt = "        What BAUD rate ? ";
const std::string LatPrompt = "  Latitude  (DDmm.ddN) ? ";
const std::string LonPrompt = " Longitude (DDDmm.xxW) ? ";
const std::string TempPrompt = "Weather Temperature adjustment in degrees F (e.g. -1.5) ? ";
const std::string WindPrompt = "Display WINDSPEED in KPH or (MPH) ? ";
const std::string LogPrompt = "Log file name (no extension) ? ";
const std::string BeaconPrompt = "Default Wx Beacon Text (30 chars max) ? ";
const std::string CodePrompt = "Remote WxNODE control code (ENTER if NONE) ? ";
const std::string CallPrompt = "Callsign (as entered in TNC) ? ";
const std::string FormatPrompt =
    "(S: today's APRS, read by every decoder. C: the old packet, read for its wind)\n"
    "Beacon format (C)lassic or (S)tandard ? ";
// Expected after each refused latitude, directly before the question comes again.
// RefusedAnswersAreAskedAgain expects a further line about the range behind it.
const std::string LatErrors =
    "ERROR - Must be in DDmm.ddN format where:\n"
    "DD = degrees   mm = minutes  .dd = hundredths of a minute\n"
    "Latitude MUST end with the character N or S.\n";
const std::string LonErrors =
    "ERROR - Must be in DDDmm.xxW format where:\n"
    "DDD = degrees   mm = minutes  .xx = hundredths of a minute\n"
    "Longitude MUST end with the character W or E.\n";

// One answer per step: COM1, 9600 baud, 45 12.34 N, 93 45.67 W, no adjustment, mph, WX.LOG,
// no beacon text, no control code, N0CALL, the standard format (Enter), accepted.
std::vector<std::string> ExampleAnswers() {
    // Some answers are stored in another form than typed: MPH becomes KPH=N, WX gains .LOG, n0call
    // turns to upper case and 0 is written with a blank before it.
    return {"1", "9600", "4512.34N", "09345.67W", "0", "MPH", "WX", "", "", "n0call", "", "y"};
}

// The example answers with the one of `step` replaced by a sequence (refusals, then a pass).
std::vector<std::string> ExampleWith(Step step, const std::vector<std::string>& answers) {
    std::vector<std::string> script = ExampleAnswers();
    // One answer goes out and the sequence takes its place, so the later answers still meet their
    // own questions. With Baud and four answers the script grows from 12 to 15, and the port
    // answer stays in front.
    script.erase(script.begin() + step);
    script.insert(script.begin() + step, answers.begin(), answers.end());
    return script;
}

// The search goes on one character after the last match, so overlapping matches would count too:
// "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class SetupDialogTest : public ::testing::Test {
protected:
    // Runs the dialog and returns the eleven texts of the file, without their quotes.
    std::vector<std::string> Run(const std::vector<std::string>& script) {
        // A new console for each run starts the output and the counters afresh, which lets one
        // test call Run several times and count texts for the last one alone.
        console_ = FakeConsole(script);
        RunSetupDialog(console_, path_);
        EXPECT_EQ(console_.AnswersLeft(), 0u) << "the dialog asked fewer questions";
        std::vector<std::string> texts;
        std::istringstream lines(ReadBytes(path_));
        for (std::string line; std::getline(lines, line);) {
            // getline takes the \n and leaves the \r, so a line must be a quote, the text, a quote
            // and \r. Three characters are the least, for a text of no length.
            EXPECT_TRUE(line.size() >= 3 && line.front() == '"' && line.ends_with("\"\r")) << line;
            // Leaves out the two quotes and the \r: "KPH=N" with its quotes and \r is 8
            // characters, and the 5 from position 1 are the text.
            texts.push_back(line.substr(1, line.size() - 3));
        }
        EXPECT_EQ(texts.size(), 11u);
        // EXPECT_EQ does not stop the test, so a file with too few lines is padded here; callers
        // can then index up to 10 without leaving the vector.
        texts.resize(11);
        return texts;
    }

    // Must be declared before path_, and path_ before intro_, because members are initialised in
    // the order of declaration and each of these is built from the one before.
    TempDir dir_;
    std::string path_ = dir_.File("Q7WX.CFG");
    // What heads each fresh screen of the first question.
    std::string intro_ = "No configuration yet: these questions write " + path_ + ".\n";
    FakeConsole console_;
};

TEST_F(SetupDialogTest, ExampleAnswersGiveTheExampleFileByteForByte) {
    console_ = FakeConsole(ExampleAnswers());
    RunSetupDialog(console_, path_);

    // Fixes the order of the lines, the quotes around each, the CR LF ends and the blank where a
    // negative correction would have its minus sign.
    EXPECT_EQ(ReadBytes(path_),
              "\"TNC=COM1\"\r\n"
              "\"BAUDRATE=9600\"\r\n"
              "\"LATITUDE=4512.34N\"\r\n"
              "\"LONGITUDE=09345.67W\"\r\n"
              "\"TempCORRECTION= 0\"\r\n"
              "\"KPH=N\"\r\n"
              "\"LOGFILE NAME=WX.LOG\"\r\n"
              "\"\"\r\n"
              "\"\"\r\n"
              "\"N0CALL\"\r\n"
              "\"APRSFORMAT=STANDARD\"\r\n");
    // The whole dialog in one piece, so an extra, missing or reordered question fails here. A
    // screen clear shows up as \f: one before the first question and one after the confirmation,
    // which makes the two clears counted below.
    EXPECT_EQ(console_.output, "\f" + intro_ + PortPrompt + BaudPrompt + LatPrompt + LonPrompt +
                                   "(Default temp adjustment is 0)  \n" + TempPrompt +
                                   WindPrompt + LogPrompt + BeaconPrompt + CodePrompt +
                                   CallPrompt + FormatPrompt + "\n  All Correct ? \f");
    EXPECT_EQ(console_.clears, 2);
    // Only the finished file is left: no temporary beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

TEST_F(SetupDialogTest, PortAcceptsOnlyOneOrTwoAndClearsTheScreenBeforeAskingAgain) {
    // "COM1" and " 1" are refused although they hold a valid digit: the answer has to be exactly 1
    // or 2, and blanks are not trimmed.
    std::vector<std::string> file = Run(ExampleWith(Port, {"3", "COM1", "", " 1", "2"}));

    EXPECT_EQ(file[0], "TNC=COM2");
    std::string asked;
    // Four refusals and the answer that passes make five askings, each on a fresh screen with the
    // introduction. The clear at the end brings the count to 6.
    for (int i = 0; i < 5; ++i) asked += "\f" + intro_ + PortPrompt;
    EXPECT_TRUE(console_.output.starts_with(asked + BaudPrompt)) << console_.output;
    EXPECT_EQ(console_.clears, 6);
}

TEST_F(SetupDialogTest, BaudRateIsAskedAgainWithoutClearingUntilExact) {
    // 19200 is not among the accepted rates, and "9600 " fails because of its trailing blank. The
    // four askings must follow each other directly, with no error text and no clear in between.
    std::vector<std::string> file = Run(ExampleWith(Baud, {"19200", "9600 ", "", "2400"}));

    EXPECT_EQ(file[1], "BAUDRATE=2400");
    EXPECT_NE(console_.output.find(PortPrompt + BaudPrompt + BaudPrompt + BaudPrompt + BaudPrompt +
                                   LatPrompt),
              std::string::npos);
    EXPECT_EQ(console_.clears, 2);
}

TEST_F(SetupDialogTest, LatitudeNeedsEightCharactersEndingInUpperCaseNOrS) {
    // The first answer is one character short and the second ends in a lower-case n. Each brings
    // the error text once before the next asking.
    std::vector<std::string> file = Run(ExampleWith(Lat, {"4512.3N", "4512.34n", "4512.34S"}));

    EXPECT_EQ(file[2], "LATITUDE=4512.34S");
    EXPECT_NE(console_.output.find(LatPrompt + LatErrors + LatPrompt + LatErrors + LatPrompt +
                                   LonPrompt),
              std::string::npos);

    EXPECT_EQ(Run(ExampleWith(Lat, {""}))[2], "LATITUDE=0000.00N");
    EXPECT_EQ(Count(console_.output, "ERROR"), 0);
}

TEST_F(SetupDialogTest, LongitudeNeedsNineCharactersEndingInUpperCaseWOrE) {
    // The eight characters of a good latitude do not make a longitude.
    std::vector<std::string> file =
        Run(ExampleWith(Lon, {"09345.6W", "4512.34N", "09345.67w", "09345.67E"}));

    EXPECT_EQ(file[3], "LONGITUDE=09345.67E");
    // Three refusals give three error blocks. Ending the search text with the start of the
    // temperature question shows that the fourth answer was taken without another error.
    EXPECT_NE(console_.output.find(LonPrompt + LonErrors + LonPrompt + LonErrors + LonPrompt +
                                   LonErrors + LonPrompt + "(Default temp"),
              std::string::npos);

    EXPECT_EQ(Run(ExampleWith(Lon, {""}))[3], "LONGITUDE=00000.00W");
}

// Asked in degrees F, stored in tenths.
TEST_F(SetupDialogTest, TemperatureAdjustmentIsWrittenAsValueTextInTenths) {
    // 2.5 degrees become 25 tenths and -1.5 become -15. 1.55 would be 15.5 tenths and is refused.
    // 3276.8 would be 32768, one above the largest signed 16-bit number, while -3276.8 gives
    // -32768, the smallest, and passes.
    const struct {
        std::vector<std::string> answers;
        const char* line;
    } cases[] = {
        {{""}, "TempCORRECTION= 0"},         {{"-1.5"}, "TempCORRECTION=-15"},
        {{"2.5"}, "TempCORRECTION= 25"},     {{"-3"}, "TempCORRECTION=-30"},
        {{".5"}, "TempCORRECTION= 5"},       {{"abc", "warm", "+7"}, "TempCORRECTION= 70"},
        {{"1.55", "0.1"}, "TempCORRECTION= 1"},  // tenths are what the file holds
        {{"3276.8", "-3276.8"}, "TempCORRECTION=-32768"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.front());
        EXPECT_EQ(Run(ExampleWith(Temp, c.answers))[4], c.line);
        // Every refusal costs one more prompt, so prompts and answers must be equal in number. The
        // note about the default, checked next, comes once however often the question is repeated.
        EXPECT_EQ(Count(console_.output, TempPrompt), static_cast<int>(c.answers.size()));
        EXPECT_EQ(Count(console_.output, "(Default temp adjustment is 0)  \n"), 1);
    }
}

TEST_F(SetupDialogTest, WindSpeedAnswersBecomeTheFlag) {
    // The answer may name the unit or give the flag itself: N stands for miles and y for KPH, in
    // either case of letter.
    const struct {
        const char* answer;
        const char* line;
    } cases[] = {{"mph", "KPH=N"}, {"m", "KPH=N"}, {"N", "KPH=N"}, {"Kph", "KPH=Y"},
                 {"k", "KPH=Y"},   {"y", "KPH=Y"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(Run(ExampleWith(Wind, {c.answer}))[5], c.line);
    }

    // A word that merely begins like a unit, such as km or miles, is refused. Three refusals and
    // KPH make the four prompts counted below.
    EXPECT_EQ(Run(ExampleWith(Wind, {"km", "", "miles", "KPH"}))[5], "KPH=Y");
    EXPECT_EQ(Count(console_.output, WindPrompt), 4);
}

TEST_F(SetupDialogTest, LogFileNameLosesItsExtensionAndIsCutToEight) {
    // The name ends at the first dot, so a.b.c gives a, and then at eight characters, so
    // STATIONLOG1 gives STATIONL. Upper and lower case stay as typed, and .LOG is added last.
    const struct {
        const char* answer;
        const char* line;
    } cases[] = {{"", "LOGFILE NAME=WX.LOG"},
                 {"weather.txt", "LOGFILE NAME=weather.LOG"},
                 {"STATIONLOG1", "LOGFILE NAME=STATIONL.LOG"},
                 {"a.b.c", "LOGFILE NAME=a.LOG"},
                 {".LOG", "LOGFILE NAME=.LOG"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(Run(ExampleWith(Log, {c.answer}))[6], c.line);
    }
}

TEST_F(SetupDialogTest, FreeTextsAreKeptAsTypedAndTheCallSignIsUpperCase) {
    std::vector<std::string> script = ExampleAnswers();
    script[Beacon] = "Wx from the hill, 1234567890 abcdefghij";  // 40 characters
    script[Code] = "Ab, 1";
    script[Call] = "dl1abc-15";
    std::vector<std::string> file = Run(script);

    // The first 30 of the 40 characters: 29 up to the blank after the digits, then the a.
    EXPECT_EQ(file[7], "Wx from the hill, 1234567890 a");
    EXPECT_EQ(file[8], "Ab, 1");
    EXPECT_EQ(file[9], "DL1ABC-15");
}

TEST_F(SetupDialogTest, DoubleQuoteIsRefusedBecauseTheFileCannotHoldIt) {
    std::vector<std::string> script = ExampleWith(Beacon, {"say \"hi\"", "say hi"});
    std::vector<std::string> file = Run(script);

    EXPECT_EQ(file[7], "say hi");
    EXPECT_NE(console_.output.find(BeaconPrompt +
                                   "ERROR - The character \" cannot be stored. Please answer "
                                   "without it.\n" +
                                   BeaconPrompt + CodePrompt),
              std::string::npos);

    // The baseline for the loop: a refused quote must leave no trace in the file, so each run has
    // to give these same lines.
    const std::vector<std::string> expected = Run(ExampleAnswers());
    for (Step step : {Lat, Lon, Log, Code, Call}) {
        SCOPED_TRACE(step);
        script = ExampleAnswers();
        // Inserted before the example answer and not in its place, so the question is asked twice
        // and the second answer is the usual one.
        script.insert(script.begin() + step, "no \"quotes\"");
        EXPECT_EQ(Run(script), expected);
        EXPECT_EQ(Count(console_.output, "ERROR - The character \" cannot be stored."), 1);
    }
}

TEST_F(SetupDialogTest, AnswerNAtAllCorrectStartsOverFromThePort) {
    std::vector<std::string> script = ExampleAnswers();
    script[Confirm] = "no";
    // A full second round, with values that differ from the first wherever one is typed in both.
    // An answer carried over from the first round would show in the file.
    for (const char* answer :
         {"2", "1200", "", "", "0.7", "K", "SECOND", "second run", "X9", "k2xyz", "s", "yes"}) {
        script.push_back(answer);
    }
    std::vector<std::string> file = Run(script);

    EXPECT_EQ(file, (std::vector<std::string>{
                        "TNC=COM2", "BAUDRATE=1200", "LATITUDE=0000.00N", "LONGITUDE=00000.00W",
                        "TempCORRECTION= 7", "KPH=Y", "LOGFILE NAME=SECOND.LOG", "second run",
                        "X9", "K2XYZ", "APRSFORMAT=STANDARD"}));
    EXPECT_NE(console_.output.find("  All Correct ? \f" + intro_ + PortPrompt),
              std::string::npos);
    // One clear at the start, one when the dialog starts over and one at the end.
    EXPECT_EQ(console_.clears, 3);
}

// Enter gives the standard formats; only C (or CLASSIC) keeps the classic ones, and any other
// answer is asked again.
TEST_F(SetupDialogTest, FormatQuestionDefaultsToStandard) {
    const struct {
        std::vector<std::string> answers;
        const char* line;
    } cases[] = {{{""}, "APRSFORMAT=STANDARD"},         {{"s"}, "APRSFORMAT=STANDARD"},
                 {{"standard"}, "APRSFORMAT=STANDARD"}, {{"c"}, "APRSFORMAT=CLASSIC"},
                 {{"Classic"}, "APRSFORMAT=CLASSIC"},   {{"x", "yes", "C"}, "APRSFORMAT=CLASSIC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.front());
        EXPECT_EQ(Run(ExampleWith(Format, c.answers))[10], c.line);
        // Counts the last line of the prompt alone, the part that puts the question.
        EXPECT_EQ(Count(console_.output, "Beacon format (C)lassic or (S)tandard ? "),
                  static_cast<int>(c.answers.size()));
    }
}

TEST_F(SetupDialogTest, ReplacesAnOldFile) {
    // Longer than the new file on purpose: writing over it without cutting it off would leave a
    // tail, and Run would fail on the missing quotes or the number of lines.
    WriteBytes(path_, "old contents that are much longer than the new file will be ......."
                      "................................................................."
                      "................................................................."
                      "................................................................."
                      "................................................................."
                      "................................................................\r\n");
    EXPECT_EQ(Run(ExampleAnswers())[0], "TNC=COM1");
}

TEST_F(SetupDialogTest, ClosedTerminalEndsTheDialogInsteadOfAskingForEver) {
    const struct {
        int answered;  // example answers given before the terminal closes
        const char* prompt;
    } cases[] = {{0, "Which COM port for TNC ? "},
                 {1, "        What BAUD rate ? "},
                 {5, "Display WINDSPEED in KPH or (MPH) ? "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        std::vector<std::string> script = ExampleAnswers();
        // Keeps the first answers, so the terminal closes at the question of that position: after
        // 5 answers it is the wind speed.
        script.resize(c.answered);
        FakeConsole console(script);
        try {
            RunSetupDialog(console, path_);
            // Returning normally is a failure here; the dialog has to leave by the exception.
            ADD_FAILURE() << "the dialog returned";
        } catch (const VentroloError& error) {
            EXPECT_EQ(error.Code(), err::ReadPastEnd);
            EXPECT_EQ(error.Detail(), "no answer on the terminal");
        }
        // The open question is tried 100 times before the dialog gives up: with 5 answers given,
        // 105 reads in all.
        EXPECT_EQ(console.reads, c.answered + 100);
        EXPECT_EQ(Count(console.output, c.prompt), 100);
        EXPECT_FALSE(std::filesystem::exists(path_));
    }
}

// A terminal whose input has ended (end of file) ends the dialog at the first question that
// finds nothing more to read, with the message.
TEST_F(SetupDialogTest, EndOfInputEndsTheDialogAtOnce) {
    for (int answered : {0, 4, 10}) {
        std::vector<std::string> script = ExampleAnswers();
        script.resize(answered);
        FakeConsole console(script);
        console.EndsAfterScript();
        EXPECT_EQ(test::RaisedCode([&] { RunSetupDialog(console, path_); }), err::ReadPastEnd)
            << answered;
        // Unlike the closed terminal above, with its 100 tries, an ended input allows one read
        // past the script and no repeats.
        EXPECT_EQ(console.reads, answered + 1) << answered;
        EXPECT_FALSE(std::filesystem::exists(path_));
    }
}

// Answers the format test let through before: positions off the globe, a correction that is no
// number, a call that is none, a confirmation that is not "Y". Each is asked again.
TEST_F(SetupDialogTest, RefusedAnswersAreAskedAgain) {
    const std::string latRange = "Latitude degrees at most 90, minutes below 60.\n";
    const std::string lonRange = "Longitude degrees at most 180, minutes below 60.\n";
    const std::string callError =
        "ERROR - A call sign is letters and digits and an optional -SSID (0-15).\n";
    const struct {
        Step step;
        // The limits are tried from both sides: 9000.00S passes and 9000.01S does not, 60 minutes
        // are too many, and SSID 15 passes where 16 fails.
        std::vector<std::string> answers;  // the last one passes
        int field;                         // of the file
        const char* stored;
        std::string error;                 // written once per refusal
    } cases[] = {
        {Lat, {"9912.34N", "4560.00N", "9000.01S", "45x2.34N", "9000.00S"}, 2, "LATITUDE=9000.00S",
         LatErrors + latRange},
        {Lat, {"8959.99N"}, 2, "LATITUDE=8959.99N", latRange},
        {Lon, {"18100.00W", "09360.00W", "18000.01E", "18000.00E"}, 3, "LONGITUDE=18000.00E",
         LonErrors + lonRange},
        {Call, {"not a call!", "N0CALL-16", "N0-", "", "n0call-15"}, 9, "N0CALL-15", callError},
        {Confirm, {"maybe", "", "OK", "yes"}, 0, "TNC=COM1", "  All Correct ? "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.front());
        EXPECT_EQ(Run(ExampleWith(c.step, c.answers))[c.field], c.stored);
        // All answers but the last are refused: five answers give four error texts. A row with a
        // single answer expects none.
        int refusals = static_cast<int>(c.answers.size()) - 1;
        if (c.step == Confirm) ++refusals;  // the prompt is the text counted
        EXPECT_EQ(Count(console_.output, c.error), refusals);
    }
}

TEST_F(SetupDialogTest, ALongBeaconTextIsCutWithAWord) {
    std::string text(40, 'b');
    EXPECT_EQ(Run(ExampleWith(Beacon, {text}))[7], std::string(30, 'b'));
    EXPECT_EQ(Count(console_.output, "Beacon text cut to 30 characters: " + std::string(30, 'b')), 1);
    // Exactly 30 characters is the longest text that is kept whole, and it must not bring the
    // notice.
    EXPECT_EQ(Run(ExampleWith(Beacon, {std::string(30, 'c')}))[7], std::string(30, 'c'));
    EXPECT_EQ(Count(console_.output, "Beacon text cut"), 0);
}

TEST_F(SetupDialogTest, NinetyNineEmptyAnswersStillLeaveTheQuestionOpen) {
    // With the 1 added this is the hundredth answer, the last that still counts; the closed
    // terminal test shows the dialog ending after 100 without one.
    std::vector<std::string> answers(99, "");
    answers.push_back("1");

    EXPECT_EQ(Run(ExampleWith(Port, answers))[0], "TNC=COM1");
}

}  // namespace
}  // namespace vtl
