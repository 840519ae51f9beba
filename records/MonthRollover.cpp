#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "program/Program.h"
#include "records/LogFiles.h"
#include "records/Rollover.h"
#include "util/Error.h"
#include "util/FileUtil.h"
#include "util/Text.h"

namespace vtl {

namespace {
// Anything at all under the name counts, also a file we may not read: it must not be replaced.
bool NameTaken(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}
}  // namespace

std::string MonthlyLogName(const std::string& dateText) {
    return TextHead(dateText, 2) + TextTail(dateText, 2) + ".LOG";
}

void MonthRollover(Program& program) {
    std::string logPath = LogFilePath(program);
    // Without a whole date there is no month to name the file after.
    if (program.CurrentDate.size() == 10 && FileExists(logPath) != 0) {
        std::string monthlyPath = program.paths.File(MonthlyLogName(program.CurrentDate));
        if (NameTaken(monthlyPath)) {
            AppendRenameFailure(program);
        } else if (std::rename(logPath.c_str(), monthlyPath.c_str()) != 0) {
            RaiseErrno(errno, "renaming " + logPath + " to " + monthlyPath);
        }
    }
    if (FileExists(RainTotalsPath(program)) != 0) {
        WriteRainTotals(program, 0, program.RainAccumulation.YearTotal);
        program.RainAccumulation.MonthTotal = 0;
    }
}

}  // namespace vtl
