#include "aprs/TncSetup.h"

#include "program/Program.h"
#include "program/TncSend.h"
#include "util/DateTimeText.h"
#include "util/File.h"
#include "util/FileUtil.h"
#include "util/Text.h"

namespace vtl {

void SendInitFile(Program& program) {
    std::string path = program.paths.File("INIT.TNC");
    if (FileExists(path) == 0) return;
    File file(path, File::Mode::Read);
    while (!file.AtEnd()) SendToTnc(program, ReadTextField(file));
}

std::string TncTimeCommand(Program& program) {
    LocalTime now = program.clock.Now();
    std::string date = DateText(now);  // MM-DD-YYYY
    std::string time = TimeText(now);  // HH:MM:SS
    return "DA " + TextSlice(date, 9, 2) + TextSlice(date, 1, 2) + TextSlice(date, 4, 2) +
           TextSlice(time, 1, 2) + TextSlice(time, 4, 2) + TextSlice(time, 7, 2);
}

void SetTncTime(Program& program) { SendToTnc(program, TncTimeCommand(program)); }

}  // namespace vtl
