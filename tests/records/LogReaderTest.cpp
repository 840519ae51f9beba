#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "StationRecordText.h"
#include "records/LogFields.h"
#include "records/LogFiles.h"
#include "records/LogReader.h"

namespace vtl {
namespace {

using records_test::At;
using records_test::StationRecordText;

StationRecordText Weather() {
    StationRecordText r;
    r.Field(logpos::LongTermRain, 1234)
        .Field(logpos::RainToday, 35)
        .Byte(logpos::GustDirection, 200)
        .Field(logpos::Gust, 253)
        .Field(logpos::OutdoorTemp, 719)
        .Field(logpos::IndoorTemp, -5)
        .Field(logpos::Pressure, 10118)
        .Field(logpos::Humidity, 555)
        .Field(logpos::SecondHumidity, 545);
    return r;
}

std::vector<std::string> CsvLines(const LogReadResult& result) {
    std::vector<std::string> lines;
    for (const LogRow& row : result.rows) lines.push_back(LogCsvLine(row));
    return lines;
}

TEST(LogReader, RebuildsUpdatesFromTheHeaderAndTheRecordsBefore) {
    std::string log = LogHeaderBytes(Weather(), At(1998, 1, 31, 10, 2, 14));
    log += LogUpdateBytes(Weather().Field(logpos::RainToday, 40), logbit::Rain);
    log += LogUpdateBytes(Weather(), 0);
    log += LogUpdateBytes(Weather()
                              .Field(logpos::OutdoorTemp, 650)
                              .Field(logpos::Pressure, 10200)
                              .Chars(logpos::Humidity, "----"),
                          logbit::Temperatures | logbit::Pressure | logbit::Humidities);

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
    EXPECT_EQ(result.rows[3].offset, 18 + 3 + 1);
    EXPECT_EQ(result.rows[0].values.longTermRain, 1234);
}

TEST(LogReader, MissingMarksOfBothRecordKindsReadAsEmpty) {
    StationRecordText none = Weather();
    none.Chars(logpos::Pressure, "----").Chars(logpos::SecondHumidity, "----");
    std::string log = LogHeaderBytes(none, At(1998, 2, 1, 0, 0, 4));
    log += LogUpdateBytes(Weather(), logbit::Pressure);
    log += LogUpdateBytes(none, logbit::Pressure);

    std::vector<std::string> lines = CsvLines(ReadWeatherLog(log));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "header,02-01-1998,00:00:04,12,25,71,-1,35,,56,\n",
                         "update,02-01-1998,00:05:00,12,25,71,-1,35,2988,56,\n",
                         "update,02-01-1998,00:10:00,12,25,71,-1,35,,56,\n",
                     }));
}

TEST(LogReader, EndOfDayTimeWordIsMidnightOfTheNextDay) {
    std::string log = LogHeaderBytes(Weather(), At(1997, 12, 31, 23, 59, 59));
    LogReadResult result = ReadWeatherLog(log);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(LogCsvLine(result.rows[0]).substr(0, 27), "header,01-01-1998,00:00:00,");
}

TEST(LogReader, UpdatesBeforeAnyHeaderHaveOnlyWhatTheyCarry) {
    std::string log = LogUpdateBytes(Weather(), logbit::Rain | logbit::Gust);
    LogReadResult result = ReadWeatherLog(log);
    ASSERT_TRUE(result.Complete());
    EXPECT_EQ(CsvLines(result), (std::vector<std::string>{"update,,,,25,,,35,,,\n"}));
}

TEST(LogReader, StopsAtTheFirstBadRecordKeepingTheGoodOnes) {
    std::string good = LogHeaderBytes(Weather(), At(1998, 1, 31, 10, 2, 14)) +
                       LogUpdateBytes(Weather(), logbit::Rain);
    struct Case {
        const char* what;
        std::string tail;
        const char* error;
    } cases[] = {
        {"update cut short", LogUpdateBytes(Weather(), logbit::All).substr(0, 4),
         "truncated update record (11 bytes needed, 4 left) at byte 21"},
        {"header cut short", LogHeaderBytes(Weather(), At(1998, 1, 31, 11, 0, 0)).substr(0, 7),
         "truncated header record (18 bytes needed, 7 left) at byte 21"},
        {"stray byte", std::string(1, '\x81'),
         "damaged record (first byte 129 is neither a header nor a change mask) at byte 21"},
        {"header without its 5",
         [] {
             std::string h = LogHeaderBytes(Weather(), At(1998, 1, 31, 11, 0, 0));
             h[5] = 6;
             return h;
         }(),
         "damaged header record at byte 21"},
        {"sector 15", records_test::Bytes({logbit::GustSector, 15}),
         "damaged update record (gust sector) at byte 21"},
    };
    for (const Case& c : cases) {
        LogReadResult result = ReadWeatherLog(good + c.tail);
        EXPECT_FALSE(result.Complete()) << c.what;
        EXPECT_EQ(result.rows.size(), 2u) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
        EXPECT_EQ(result.errorOffset, 21) << c.what;
    }
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogReaderProgram, PrintsGoodRowsThenReportsTheTruncatedTail) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vtl-log-reader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string log = LogHeaderBytes(Weather(), At(1998, 1, 31, 10, 2, 14)) +
                      LogUpdateBytes(Weather(), logbit::All).substr(0, 3);
    std::ofstream((dir / "WX.LOG").string(), std::ios::binary) << log;

    std::string command = std::string(VENTROLO_BINARY_DIR) + "/ventrolo-log " +
                          (dir / "WX.LOG").string() + " >" + (dir / "out").string() + " 2>" +
                          (dir / "err").string();
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadText((dir / "out").string()),
              LogCsvHeader() + "header,01-31-1998,10:02:14,12,25,71,-1,35,2988,56,54\n");
    std::string err = ReadText((dir / "err").string());
    EXPECT_NE(err.find("truncated update record (11 bytes needed, 3 left) at byte 18"),
              std::string::npos)
        << err;

    command = std::string(VENTROLO_BINARY_DIR) + "/ventrolo-log " + (dir / "nothing").string() +
              " >/dev/null 2>&1";
    status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vtl
