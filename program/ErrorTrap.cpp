#include "program/ErrorTrap.h"

#include "program/Program.h"
#include "program/ProgramExit.h"
#include "util/DateTimeText.h"
#include "util/Error.h"
#include "util/File.h"
#include "util/Numbers.h"

namespace vtl {

void ErrorTrap(Program& program, int code, long count) {
    try {
        // The bell of the error is the terminal's; character 7 drawn would show as a glyph.
        program.platform.Bell();
        LocalTime now = program.clock.Now();
        File errors(program.paths.File("WX.ERR"), File::Mode::Append);
        if (count >= 0) {
            WriteRecord(errors, {code, DateText(now), TimeText(now), program.TncLine, count});
        } else {
            WriteRecord(errors, {code, DateText(now), TimeText(now), program.TncLine});
        }
        errors.Close();
        program.logFile.Close();
        program.TncLine.clear();
        program.LastErrorText = NumberText(code) + "..." + DateText(now) + "..." + TimeText(now);
        program.ErrorCount += 1;
        if (!program.config.LogFileName.empty())
            program.logFile.Open(program.paths.File(program.config.LogFileName), File::Mode::Append);
    } catch (const VentroloError& inner) {
        throw ProgramExit{exitcode::Fatal,
                          {"Error " + std::to_string(code) + " could not be recorded in WX.ERR: " +
                           inner.Detail()}};
    }
}

}  // namespace vtl
