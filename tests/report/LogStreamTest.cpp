// The logs read as a stream: a window at a time, restarting at header records, with the same
// samples and notes as a reading of the whole file at once and only a window's rows held.
#include <gtest/gtest.h>

#include <filesystem>

#include "ReportFixture.h"
#include "YearOfRecords.h"
#include "report/LogSet.h"
#include "report/PlotData.h"

namespace vtl {
namespace {

struct Read {
    std::vector<std::string> samples;  // each as a line of its values
    std::vector<FileNote> notes;
    std::size_t mostRows = 0;
};

std::string Text(const std::optional<int>& v) { return v ? std::to_string(*v) : "-"; }

Read ReadLog(const std::string& bytes, std::size_t window) {
    Read read;
    read.mostRows = ReadLogSamples(
        bytes, "X.LOG", 1.5,
        [&](const WeatherSample& s) {
            read.samples.push_back(std::to_string(s.when) + (s.header ? " H " : " U ") +
                                   std::to_string(s.outdoorF.value_or(-999)) + " " +
                                   Text(s.gustKmh) + " " + Text(s.gustSector) + " " +
                                   Text(s.rainToday) + " " + Text(s.pressure) + " " +
                                   Text(s.humidity));
        },
        read.notes, window);
    return read;
}

TEST(LogStream, AnyWindowReadsWhatTheWholeFileHolds) {
    test::ReportFixture fixture;
    const std::string january = fixture.dir.Read("0198.LOG"), february = fixture.dir.Read("WX.LOG");
    test::RecordText r;
    const std::string header = LogHeaderBytes(ReadingOfRecord(r), LocalTimeOfCivilSeconds(0));
    const std::string update = LogUpdateBytes(ReadingOfRecord(r), logbit::All);
    const struct {
        const char* what;
        std::string bytes;
    } logs[] = {
        {"a damaged byte before a header, months of headers", january},
        {"a header cut short at the end", february},
        {"updates before the first header", update + update + february},
        // Damage right at the end of every small window, and a long stretch of updates.
        {"damage after a long stretch", header + [&] {
             std::string many;
             for (int i = 0; i < 300; ++i) many += update;
             return many;
         }() + "\xFA\xFA" + january},
    };
    for (const auto& log : logs) {
        const Read whole = ReadLog(log.bytes, log.bytes.size());
        ASSERT_FALSE(whole.samples.empty()) << log.what;
        for (std::size_t window : {18u, 19u, 31u, 200u, 4096u}) {
            const Read read = ReadLog(log.bytes, window);
            EXPECT_EQ(read.samples, whole.samples) << log.what << ", window " << window;
            ASSERT_EQ(read.notes.size(), whole.notes.size()) << log.what << ", window " << window;
            for (std::size_t i = 0; i < read.notes.size(); ++i)
                EXPECT_EQ(read.notes[i].text, whole.notes[i].text) << log.what << ", window " << window;
        }
    }
}

// A month of one-minute records is 44,640 rows; the reader holds about a window's worth.
TEST(LogStream, AYearOfOneMinuteRecordsHoldsAWindowOfRowsAtOnce) {
    test::TempDir station;
    const long records = test::WriteYearOfOneMinuteRecords(station);
    long taken = 0;
    std::size_t mostRows = 0;
    std::vector<FileNote> notes;
    for (const auto& entry : std::filesystem::directory_iterator(station.Path())) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".LOG")) continue;
        mostRows = std::max(mostRows, ReadLogSamples(station.Read(name), name, 0,
                                                     [&](const WeatherSample&) { ++taken; }, notes));
    }
    EXPECT_EQ(taken, records);
    EXPECT_TRUE(notes.empty());
    // A window of bytes holds at most one row per byte; each row's header stretch is a day.
    EXPECT_LE(mostRows, LogWindowBytes / 4 + 1440);
}

// The total of the rain is summed in time order whatever order the records came in (the
// nominal times of a log can run back at a header).
TEST(LogStream, RunningTotalInTimeOrderOfPointsOutOfOrder) {
    const TimeWindow window{0, 1000};
    const struct {
        const char* what;
        std::vector<PlotPoint> points;
        std::vector<PlotPoint> line;  // one segment
    } cases[] = {
        {"in order", {{10, 1}, {20, 0}, {110, 2}}, {{15, 1}, {110, 3}}},
        {"the later first", {{110, 2}, {10, 1}, {20, 0}}, {{15, 1}, {110, 3}}},
        {"a later bucket's rain before an earlier one's", {{150, 4}, {120, 0}, {30, 1}, {190, 1}},
         {{30, 1}, {(150 + 120 + 190) / 3.0, 6}}},
        {"outside the window", {{-5, 7}, {50, 1}, {1001, 7}}, {{50, 1}}},
    };
    for (const auto& c : cases) {
        RunningTotalLine line(window, 100);
        for (const PlotPoint& p : c.points) line.Add(p);
        const std::vector<PlotSegment> segments = line.Segments(1000);
        ASSERT_EQ(segments.size(), 1u) << c.what;
        ASSERT_EQ(segments[0].size(), c.line.size()) << c.what;
        for (std::size_t i = 0; i < c.line.size(); ++i) {
            EXPECT_DOUBLE_EQ(segments[0][i].t, c.line[i].t) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(segments[0][i].v, c.line[i].v) << c.what << " " << i;
        }
    }
}

}  // namespace
}  // namespace vtl
