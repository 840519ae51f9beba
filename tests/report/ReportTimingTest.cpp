// A year of one-minute records through the whole report.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "YearOfRecords.h"
#include "report/WriteReport.h"

namespace vtl {
namespace {

TEST(ReportTiming, AYearOfOneMinuteRecords) {
    test::TempDir station, out;
    const long records = test::WriteYearOfOneMinuteRecords(station);

    // Timing begins once the records are on disk, so the seconds measure WriteReport alone.
    auto start = std::chrono::steady_clock::now();
    ReportResult result = WriteReport(station.Path(), out.Path(), ReportUnits{});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 366 days of 1440 records make 527040 samples, so one record lost or read twice fails here.
    EXPECT_EQ(result.samples, static_cast<std::size_t>(records));
    EXPECT_TRUE(result.notes.empty());
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("a year of %ld one-minute records: %.3f s\n", records, seconds);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    // Other builds still print and record the time, but only this one holds it to a limit.
    EXPECT_LT(seconds, 1.0);
#endif
}

}  // namespace
}  // namespace vtl
