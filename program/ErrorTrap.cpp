#include "program/ErrorTrap.h"

#include <algorithm>
#include <string>

#include "program/KeptWrites.h"
#include "program/Program.h"
#include "program/ProgramExit.h"
#include "util/DateTimeText.h"
#include "util/Error.h"
#include "util/File.h"
#include "util/Numbers.h"

namespace vtl {

namespace {

// A record of WX.ERR stays one short line, whatever arrived from the TNC.
constexpr int ErrorFieldLimit = 256;

// The line as it was, cut to the bound, without its own line end; a double quote would end
// the field early (the record itself makes control characters visible).
std::string ErrorLineField(const std::string& line) {
    std::string field = line.substr(0, ErrorFieldLimit);
    while (!field.empty() && (field.back() == '\r' || field.back() == '\n')) field.pop_back();
    std::replace(field.begin(), field.end(), '"', '\'');
    return field;
}

}  // namespace

void AppendErrorRecord(Program& program, const std::string& record) {
    const std::string path = program.paths.File("WX.ERR");
    try {
        AppendOrKeep(program, path, record);
    } catch (const VentroloError& error) {
        Keep(program, path, record, error.Code());
    }
}

void ErrorTrap(Program& program, int code, long count) {
    try {
        // The bell of the error is the terminal's; character 7 drawn would show as a glyph.
        program.platform.Bell();
        LocalTime now = program.clock.Now();
        const std::string line = ErrorLineField(program.TncLine);
        AppendErrorRecord(program,
                          count >= 0 ? RecordLine({code, DateText(now), TimeText(now), line, count})
                                     : RecordLine({code, DateText(now), TimeText(now), line}));
        program.logFile.Close();
        program.TncLine.clear();
        program.LastErrorText = NumberText(code) + "..." + DateText(now) + "..." + TimeText(now);
        program.ErrorCount += 1;
        if (!program.config.LogFileName.empty())
            OpenForAppendOrKeep(program, program.logFile,
                                program.paths.File(program.config.LogFileName));
    } catch (const VentroloError& inner) {
        throw ProgramExit{exitcode::Fatal,
                          {"Error " + std::to_string(code) + " could not be handled: " +
                           inner.Detail()}};
    }
}

}  // namespace vtl
