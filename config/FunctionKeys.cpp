// Both files are optional and read once at start-up. A malformed record raises read-past-end
// (62) like any other record file.
#include "config/FunctionKeys.h"

#include "program/Program.h"
#include "util/File.h"
#include "util/FileUtil.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int KeyTextLength = 15;

// FKEYS.VTL numbers F1-F10 as 1-10, F11 as 30 and F12 as 31; 0 for any other number, whose
// entry is ignored.
int KeySlot(double number) {
    if (number >= 1 && number <= 10 && number == static_cast<int>(number))
        return static_cast<int>(number);
    if (number == 30) return 11;
    if (number == 31) return 12;
    return 0;
}

// Empty lines between the records, and those a text editor leaves at the end, hold no record:
// the file ends after its last one, as Q7WX.CFG does.
bool NoMoreRecords(File& file) {
    while (file.PeekChar() == '\r' || file.PeekChar() == '\n') file.ReadChar();
    return file.AtEnd();
}

}  // namespace

void LoadFunctionKeys(Program& program) {
    const std::string path = program.paths.File("FKEYS.VTL");
    if (FileExists(path) == 0) return;
    File file(path, File::Mode::Read);
    while (!NoMoreRecords(file)) {
        int slot = KeySlot(ReadNumberField(file));
        std::string text = ReadTextField(file);
        if (slot != 0) program.FunctionKeys.keyTexts[slot] = TextHead(text + "\r", KeyTextLength);
    }
    file.Close();
}

void LoadLocations(Program& program) {
    const std::string path = program.paths.File("LOC.VTL");
    if (FileExists(path) == 0) return;
    FunctionKeyData& data = program.FunctionKeys;
    File file(path, File::Mode::Read);
    data.LocationCount = 0;
    while (!NoMoreRecords(file) && data.LocationCount < LocationNamesSize) {
        LocationName entry;
        entry.Call = ReadTextField(file);
        entry.Place = ReadTextField(file);
        data.LocationNames[++data.LocationCount] = entry;
    }
    file.Close();
}

}  // namespace vtl
