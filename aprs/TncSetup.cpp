#include "aprs/TncSetup.h"

#include "program/Program.h"
#include "program/TncSend.h"
#include "util/DateTimeText.h"
#include "util/File.h"
#include "util/FileUtil.h"
#include "util/Text.h"

namespace vtl {

namespace {

// The operator's notes in INIT.TNC: a field that begins with "#" runs to the end of its line and
// is not sent (no TNC command begins with it). True when one was passed over.
bool SkipNote(File& file) {
    while (file.PeekChar() == ' ' || file.PeekChar() == '\t') file.ReadChar();
    if (file.PeekChar() != '#') return false;
    for (int c = file.ReadChar(); c != -1 && c != '\n';) c = file.ReadChar();
    return true;
}

}  // namespace

// Notes and empty fields (the blank lines between notes) are left out; every other field is sent.
void SendInitFile(Program& program) {
    std::string path = program.paths.File("INIT.TNC");
    if (FileExists(path) == 0) return;
    File file(path, File::Mode::Read);
    while (!file.AtEnd()) {
        if (SkipNote(file)) continue;
        std::string command = ReadTextField(file);
        if (!command.empty()) SendToTnc(program, command);
    }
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
