// LONG.VTL holds 19 fields: a title, then value/time/date for the high and low temperature,
// value (mph)/direction/time/date for the high wind, value/time/date for the high and low
// pressure, and rain (inches)/date. A file value replaces the station's only where it is a
// better record; the rain figure always replaces it.
#include "records/LongTermFile.h"

#include <array>
#include <string>

#include "program/Program.h"
#include "util/File.h"
#include "util/FileUtil.h"

namespace vtl {

namespace {

constexpr int FieldCount = 19;
constexpr float MphPerRawTenth = 0.06214f;

}  // namespace

bool ApplyLongTermFile(Program& program) {
    std::string path = program.paths.File("LONG.VTL");
    if (FileExists(path) == 0) return false;

    // Every field is read before anything changes, so a short file leaves the records alone.
    std::array<std::string, FieldCount + 1> field;  // 1-based; number fields stay empty
    std::array<float, FieldCount + 1> value{};
    {
        File file(path, File::Mode::Read);
        for (int i = 1; i <= FieldCount; ++i) {
            bool isNumber = i == 2 || i == 5 || i == 8 || i == 12 || i == 15 || i == 18;
            if (isNumber) {
                value[i] = static_cast<float>(ReadNumberField(file));
            } else {
                field[i] = ReadTextField(file);
            }
        }
    }
    auto number = [&value](int i) { return value[i]; };

    LongTermRecordsData& records = program.LongTermRecords;
    if (number(2) > records.HighTemp) {
        records.HighTemp = number(2);
        records.HighTempTime = field[3];
        records.HighTempDate = field[4];
    }
    if (number(5) < records.LowTemp) {
        records.LowTemp = number(5);
        records.LowTempTime = field[6];
        records.LowTempDate = field[7];
    }
    if (number(8) > records.HighWindRaw * MphPerRawTenth) {
        records.HighWindRaw = number(8) / MphPerRawTenth;
        records.HighWindDirection = field[9];
        records.HighWindTime = field[10];
        records.HighWindDate = field[11];
    }
    if (number(12) > records.HighBarometer) {
        records.HighBarometer = number(12);
        records.HighBarometerTime = field[13];
        records.HighBarometerDate = field[14];
    }
    if (number(15) < records.LowBarometer) {
        records.LowBarometer = number(15);
        records.LowBarometerTime = field[16];
        records.LowBarometerDate = field[17];
    }
    records.Rain = number(18);
    records.RainDate = field[19];
    return true;
}

}  // namespace vtl
