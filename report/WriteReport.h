// The whole report: the station directory's files in, the pages out.
#pragma once

#include <string>
#include <vector>

#include "report/ReportUnits.h"
#include "report/WeatherHistory.h"

namespace vtl {

struct ReportResult {
    std::vector<FileNote> notes;  // files read only in part (also on the pages)
    std::size_t samples = 0;
};

// Writes index.html and year.html into `outDir` (created when missing), each through a
// temporary file and a rename, so a reader never sees half a page. Raises when a page cannot
// be written; a bad input file only adds a note.
ReportResult WriteReport(const std::string& stationDir, const std::string& outDir,
                         const ReportUnits& units);

}  // namespace vtl
