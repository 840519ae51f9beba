#include <algorithm>

#include "program/Program.h"
#include "program/KeptWrites.h"
#include "records/LogFields.h"
#include "records/LogFiles.h"

namespace vtl {

std::string LogUpdateBytes(const StationReading& r, int changeMask) {
    // Only the known groups: a stray bit would make the record unreadable (or look like 246).
    int mask = changeMask & logbit::All;
    std::string bytes;
    AppendByte(bytes, mask);
    if (mask & logbit::GustSector) AppendByte(bytes, DirectionSector(GustDirectionByte(r)));
    if (mask & logbit::Gust) AppendByte(bytes, GustByte(r));
    if (mask & logbit::Temperatures) {
        AppendByte(bytes, UpdateTemperatureByte(r.outdoorTempTenthsF));
        AppendByte(bytes, UpdateTemperatureByte(r.indoorTempTenthsF));
    }
    if (mask & logbit::Rain) AppendWord(bytes, UnsignedValue(r.rainTodayHundredthsIn));
    if (mask & logbit::Pressure) {
        // 0, 0 marks a missing pressure here; a negative reading is no pressure either.
        int pressure = r.pressureTenthsMb ? PressureHundredths(r) : 0;
        AppendWord(bytes, std::clamp(pressure, 0, 0xFFFF));
    }
    if (mask & logbit::Humidities) {
        AppendByte(bytes, HumidityByte(r.humidityTenthsPercent));
        AppendByte(bytes, HumidityByte(r.indoorHumidityTenthsPercent));
    }
    return bytes;
}

void WriteUpdateLogRecord(Program& program) {
    ApplyMidnightRule(program);
    AppendOrKeep(program, program.logFile, LogFilePath(program),
                 LogUpdateBytes(program.stationReading, program.ChangeTracking.ChangeMask));
    program.ChangeTracking.ChangeMask = 0;
}

}  // namespace vtl
