/*
 * Checks the way back from log bytes to rows, first through ReadWeatherLog and then through the
 * ventrolo-log program built from it. Logs are made with LogHeaderBytes and LogUpdateBytes, so
 * writer and reader are tested against each other. A header sets the time and all values; each
 * update replaces the groups in its mask and inherits the rest from the row before. Reading stops
 * at the first bad record with an error and its offset, and the program turns the outcome into its
 * output, messages and exit status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "LogValues.h"
#include "support/StationSamples.h"
#include "records/LogFields.h"
#include "station/RecordDecoding.h"
#include "records/LogFiles.h"
#include "records/LogReader.h"
#include "support/RecordText.h"
#include "support/TempDir.h"

namespace vtl {
namespace {

using test::At;
using test::RecordText;
using test::SampleRecord;

// The unchanged sample record, decoded. Its values recur in the expected lines: sector 12, gust
// 25, rain 35, pressure 2988, humidities 56 and 54.
StationReading Sample() { return ReadingOfRecord(SampleRecord()); }

// One string for each row, with its line feed, so that a whole log can be compared at once.
std::vector<std::string> CsvLines(const LogReadResult& result) {
    std::vector<std::string> lines;
    for (const LogRow& row : result.rows) lines.push_back(LogCsvLine(row));
    return lines;
}

// An update carries no time of its own. The first after a header falls on the next five-minute
// mark, 10:02:14 giving 10:05:00, and each further one five minutes later, even when its mask is
// 0. Thus the empty second update still moves the time on while it repeats the values before it.
TEST(LogReader, RebuildsUpdatesFromTheHeaderAndTheRecordsBefore) {
    std::string log = LogHeaderBytes(Sample(), At(1998, 1, 31, 10, 2, 14));
    log += LogUpdateBytes(ReadingOfRecord(SampleRecord().Field(stationpos::RainToday, 40)),
                          logbit::Rain);
    log += LogUpdateBytes(Sample(), 0);
    log += LogUpdateBytes(ReadingOfRecord(SampleRecord()
                              .Field(stationpos::OutdoorTemp, 650)
                              .Field(stationpos::Pressure, 10200)
                              .Chars(stationpos::Humidity, "----")),
                          logbit::Temperatures | logbit::Pressure | logbit::Humidities);

    // The last row shows both kinds of rounding: the header rounds temperatures down and gives -1
    // indoors, the update rounds to the nearest and gives 0 for the same reading. Humidity without
    // a value becomes an empty column, while the second humidity stays 54.
    LogReadResult result = ReadWeatherLog(log);
    ASSERT_TRUE(result.Complete()) << result.error;
    EXPECT_EQ(CsvLines(result), (std::vector<std::string>{
                                    "header,01-31-1998,10:02:14,12,25,71,-1,35,2988,56,54\n",
                                    "update,01-31-1998,10:05:00,12,25,71,-1,40,2988,56,54\n",
                                    "update,01-31-1998,10:10:00,12,25,71,-1,40,2988,56,54\n",
                                    "update,01-31-1998,10:15:00,12,25,65,0,40,3012,,54\n",
                                }));
    EXPECT_EQ(LogCsvHeader(),
              "record,date,time,gust_sector,gust_kmh,outdoor_f,indoor_f,rain_today,"
              "pressure_inhg100,humidity,humidity_2\n");
    // Offsets count from the start of the log: 18 bytes of header, 3 of the rain update and 1 of
    // the empty one put the fourth row at 22.
    EXPECT_EQ(result.rows[3].offset, 18 + 3 + 1);
    // The long-term rain has no column in the CSV, so it is checked in the row itself.
    EXPECT_EQ(result.rows[0].values.longTermRain, 1234);
}

// A header marks a missing pressure with 255, 255 and an update with 0, 0; both must give an empty
// column. A missing value is inherited too: the second humidity is absent from the header and
// stays empty in the updates, which do not carry it.
TEST(LogReader, MissingMarksOfBothRecordKindsReadAsEmpty) {
    RecordText none = SampleRecord();
    none.Chars(stationpos::Pressure, "----").Chars(stationpos::IndoorHumidity, "----");
    std::string log = LogHeaderBytes(ReadingOfRecord(none), At(1998, 2, 1, 0, 0, 4));
    log += LogUpdateBytes(Sample(), logbit::Pressure);
    log += LogUpdateBytes(ReadingOfRecord(none), logbit::Pressure);

    std::vector<std::string> lines = CsvLines(ReadWeatherLog(log));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "header,02-01-1998,00:00:04,12,25,71,-1,35,,56,\n",
                         "update,02-01-1998,00:05:00,12,25,71,-1,35,2988,56,\n",
                         "update,02-01-1998,00:10:00,12,25,71,-1,35,,56,\n",
                     }));
}

// 23:59:59 is 43199.5 units of two seconds and is written as 43200, a full day. The reader must
// carry that into the date, here across the end of a year, or the row would lie a day too early.
TEST(LogReader, EndOfDayTimeWordIsMidnightOfTheNextDay) {
    std::string log = LogHeaderBytes(Sample(), At(1997, 12, 31, 23, 59, 59));
    LogReadResult result = ReadWeatherLog(log);
    ASSERT_EQ(result.rows.size(), 1u);
    // The first 27 characters are the record kind, the date and the time with their commas.
    EXPECT_EQ(LogCsvLine(result.rows[0]).substr(0, 27), "header,01-01-1998,00:00:00,");
}

// With no header there is no time to count from and nothing to inherit, so only gust 25 and rain
// 35 are filled in. ReadWeatherLog accepts such bytes as complete; the program below refuses them.
TEST(LogReader, UpdatesBeforeAnyHeaderHaveOnlyWhatTheyCarry) {
    std::string log = LogUpdateBytes(Sample(), logbit::Rain | logbit::Gust);
    LogReadResult result = ReadWeatherLog(log);
    ASSERT_TRUE(result.Complete());
    EXPECT_EQ(CsvLines(result), (std::vector<std::string>{"update,,,,25,,,35,,,\n"}));
}

// The good part is 18 + 3 = 21 bytes, so each tail starts at byte 21. The offset reported is that
// of the start of the bad record, not of the byte that gave it away.
TEST(LogReader, StopsAtTheFirstBadRecordKeepingTheGoodOnes) {
    std::string good = LogHeaderBytes(Sample(), At(1998, 1, 31, 10, 2, 14)) +
                       LogUpdateBytes(Sample(), logbit::Rain);
    struct Case {
        const char* what;
        std::string tail;
        const char* error;
    } cases[] = {
        {"update cut short", LogUpdateBytes(Sample(), logbit::All).substr(0, 4),
         "truncated update record (11 bytes needed, 4 left) at byte 21"},
        {"header cut short",
         LogHeaderBytes(Sample(), At(1998, 1, 31, 11, 0, 0)).substr(0, 7),
         "truncated header record (18 bytes needed, 7 left) at byte 21"},
        {"stray byte", std::string(1, '\x81'),
         "damaged record (first byte 129 is neither a header nor a change mask) at byte 21"},
        {"header without its 5",
         [] {
             std::string h = LogHeaderBytes(Sample(), At(1998, 1, 31, 11, 0, 0));
             // Byte 5 of a header is the constant 5, the second mark by which a header is
             // recognised besides its first byte 246.
             h[5] = 6;
             return h;
         }(),
         "damaged header record at byte 21"},
        {"sector 15", test::Bytes({logbit::GustSector, 15}),
         "damaged update record (gust sector) at byte 21"},
    };
    // The two good rows survive whatever follows them.
    for (const Case& c : cases) {
        LogReadResult result = ReadWeatherLog(good + c.tail);
        EXPECT_FALSE(result.Complete()) << c.what;
        EXPECT_EQ(result.rows.size(), 2u) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
        EXPECT_EQ(result.errorOffset, 21) << c.what;
    }
}

// An update with all groups needs 11 bytes and only 3 are there. The header before it is still
// printed, the message goes to standard error, and status 1 tells a caller that the rows are not
// the whole log.
TEST(LogReaderProgram, PrintsGoodRowsThenReportsTheTruncatedTail) {
    test::TempDir dir;
    std::string log = LogHeaderBytes(Sample(), At(1998, 1, 31, 10, 2, 14)) +
                      LogUpdateBytes(Sample(), logbit::All).substr(0, 3);
    dir.Write("WX.LOG", log);

    std::string command = std::string(VENTROLO_BINARY_DIR) + "/ventrolo-log " +
                          dir.File("WX.LOG") + " >" + dir.File("out") + " 2>" + dir.File("err");
    // system() returns a wait status, from which the exit status has to be extracted.
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(dir.Read("out"),
              LogCsvHeader() + "header,01-31-1998,10:02:14,12,25,71,-1,35,2988,56,54\n");
    std::string err = dir.Read("err");
    EXPECT_NE(err.find("truncated update record (11 bytes needed, 3 left) at byte 18"),
              std::string::npos)
        << err;

    // A file that cannot be opened gives 2, apart from the 1 of a log with bad contents.
    command = std::string(VENTROLO_BINARY_DIR) + "/ventrolo-log " + dir.File("nothing") +
              " >/dev/null 2>&1";
    status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// The outcome of one run. `status` is -1 when the program did not exit normally, for example after
// a signal.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// ventrolo-log with `arguments` (shell words), standard input from `input` when given.
ProgramRun RunLogProgram(const test::TempDir& dir, const std::string& arguments,
                         const std::string& input = "/dev/null") {
    // The arguments go to the shell unquoted, so one string can hold several words or none. Each
    // run overwrites the files "out" and "err" in `dir`, which is why their contents are copied
    // into the result.
    std::string command = std::string(VENTROLO_BINARY_DIR) + "/ventrolo-log " + arguments + " <" +
                          input + " >" + dir.File("out") + " 2>" + dir.File("err");
    int status = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = dir.Read("out");
    run.err = dir.Read("err");
    return run;
}

TEST(LogReaderProgram, OptionsHelpVersionStandardInputAndIsoDates) {
    test::TempDir dir;
    std::string log = LogHeaderBytes(Sample(), At(1998, 1, 31, 10, 2, 14)) +
                      LogUpdateBytes(Sample(), logbit::Rain);
    dir.Write("WX.LOG", log);
    const std::string rows = "header,01-31-1998,10:02:14,12,25,71,-1,35,2988,56,54\n"
                             "update,01-31-1998,10:05:00,12,25,71,-1,35,2988,56,54\n";

    // The blank after "humidity" in the list below keeps the name "humidity_2" from satisfying the
    // search for the first humidity column.
    ProgramRun help = RunLogProgram(dir, "--help");
    EXPECT_EQ(help.status, 0);
    // Every column is explained, with its unit.
    for (const char* column : {"record", "date, time", "gust_sector", "gust_kmh", "outdoor_f",
                               "indoor_f", "rain_today", "pressure_inhg100", "humidity ",
                               "humidity_2", "km/h", "degrees F", "hundredths of an inch",
                               "inch of mercury", "percent"})
        EXPECT_NE(help.out.find(column), std::string::npos) << column;

    ProgramRun version = RunLogProgram(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("ventrolo-log ") + VENTROLO_VERSION + "\n");

    // "-" takes the log from standard input and must give the same rows as the named file.
    ProgramRun piped = RunLogProgram(dir, "-", dir.File("WX.LOG"));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, LogCsvHeader() + rows);

    // Only the date column changes with --iso.
    ProgramRun iso = RunLogProgram(dir, "--iso " + dir.File("WX.LOG"));
    EXPECT_EQ(iso.status, 0) << iso.err;
    EXPECT_EQ(iso.out, LogCsvHeader() + "header,1998-01-31,10:02:14,12,25,71,-1,35,2988,56,54\n"
                                        "update,1998-01-31,10:05:00,12,25,71,-1,35,2988,56,54\n");

    // No file, an unknown option and two files are all wrong usage. They get their own status 64
    // and a pointer to the help, with nothing on standard output that could be taken for a CSV.
    for (const char* wrong : {"", "--bogus WX.LOG", "WX.LOG WX.LOG"}) {
        ProgramRun run = RunLogProgram(dir, wrong);
        EXPECT_EQ(run.status, 64) << wrong;
        EXPECT_TRUE(run.out.empty()) << wrong;
        EXPECT_NE(run.err.find("see --help"), std::string::npos) << wrong;
    }
}

// Once a log starts with a good header, later damage still leaves rows worth printing. Here
// nothing may be printed, not even the column names, since the input may be no log at all.
TEST(LogReaderProgram, RefusesWhatDoesNotStartWithAHeaderBeforePrintingAnything) {
    test::TempDir dir;
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        // '"' is 34, a change mask the reader would take for an update record.
        {"a configuration file", "\"TNC=COM1\"\r\n\"BAUDRATE=9600\"\r\n",
         "not a weather log (it does not start with a header record)"},
        {"updates without their header", LogUpdateBytes(Sample(), logbit::Rain),
         "not a weather log (it does not start with a header record)"},
        {"a damaged first header",
         [] {
             std::string h = LogHeaderBytes(Sample(), At(1998, 1, 31, 11, 0, 0));
             h[5] = 6;
             return h;
         }(),
         "not a weather log (damaged header record at byte 0)"},
    };
    for (const auto& c : cases) {
        dir.Write("FILE", c.bytes);
        ProgramRun run = RunLogProgram(dir, dir.File("FILE"));
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        // The comparison is of the whole text, so the reason has to be the only message.
        EXPECT_EQ(run.err, "ventrolo-log: " + dir.File("FILE") + ": " + c.reason + "\n")
            << c.what;
    }
    // An empty log (just created) is a log without rows.
    dir.Write("EMPTY.LOG", "");
    ProgramRun empty = RunLogProgram(dir, dir.File("EMPTY.LOG"));
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, LogCsvHeader());
}

}  // namespace
}  // namespace vtl
