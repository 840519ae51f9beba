#include <algorithm>

#include "program/Program.h"
#include "program/KeptWrites.h"
#include "records/LogFields.h"
#include "records/LogFiles.h"

namespace vtl {

std::string LogUpdateBytes(const std::string& record, int changeMask) {
    // Only the known groups: a stray bit would make the record unreadable (or look like 246).
    int mask = changeMask & logbit::All;
    std::string bytes;
    AppendByte(bytes, mask);
    if (mask & logbit::GustSector) AppendByte(bytes, DirectionSector(GustDirectionByte(record)));
    if (mask & logbit::Gust) AppendByte(bytes, GustByte(record));
    if (mask & logbit::Temperatures) {
        AppendByte(bytes, UpdateTemperatureByte(record, logpos::OutdoorTemp));
        AppendByte(bytes, UpdateTemperatureByte(record, logpos::IndoorTemp));
    }
    if (mask & logbit::Rain) AppendWord(bytes, UnsignedField(record, logpos::RainToday));
    if (mask & logbit::Pressure) {
        // 0, 0 marks a missing pressure here; a negative reading is no pressure either.
        int pressure = FieldMissing(record, logpos::Pressure) ? 0 : PressureHundredths(record);
        AppendWord(bytes, std::clamp(pressure, 0, 0xFFFF));
    }
    if (mask & logbit::Humidities) {
        AppendByte(bytes, HumidityByte(record, logpos::Humidity));
        AppendByte(bytes, HumidityByte(record, logpos::SecondHumidity));
    }
    return bytes;
}

void WriteUpdateLogRecord(Program& program) {
    ApplyMidnightRule(program);
    AppendOrKeep(program, program.logFile,
                 LogUpdateBytes(program.StationRecord, program.ChangeTracking.ChangeMask));
    program.ChangeTracking.ChangeMask = 0;
}

}  // namespace vtl
