#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "program/ErrorTrap.h"
#include "program/KeptWrites.h"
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
            // As when the name is taken, the new month goes on in the old log: raised, the
            // failure would stop the day change halfway and start it again at every pass.
            ErrorTrap(program, ErrorCodeFromErrno(errno));
        }
    }
    if (FileExists(RainTotalsPath(program)) != 0) {
        program.RainAccumulation.MonthTotal = 0;
        // A disk that takes nothing now gets the totals from memory at the next carry.
        try {
            WriteRainTotals(program, 0, program.RainAccumulation.YearTotal);
        } catch (const VentroloError& error) {
            if (!RiddenOut(error.Code())) throw;
            ErrorTrap(program, error.Code());
        }
    }
}

}  // namespace vtl
