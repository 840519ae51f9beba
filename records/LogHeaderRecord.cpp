#include "program/Program.h"
#include "program/KeptWrites.h"
#include "records/LogFields.h"
#include "records/LogFiles.h"
#include "station/StationLink.h"
#include "util/FileUtil.h"

namespace vtl {

namespace {
constexpr int MinimumHeaderPressure = 100;  // below it the station has no usable pressure

// The log file as the header needs it: a missing file is created (also under a handle that
// still points at a removed or renamed one), a closed one is opened for appending.
void OpenLogForHeader(Program& program) {
    std::string path = LogFilePath(program);
    bool exists = FileExists(path) != 0;
    if (exists && program.LogFileOpen == 1 && program.logFile.IsOpen()) return;
    program.logFile.Close();
    OpenForAppendOrKeep(program, program.logFile, path);
    program.LogFileOpen = 1;
}
}  // namespace

std::string LogHeaderBytes(const StationReading& r, const LocalTime& now) {
    std::string bytes;
    bytes.reserve(LogHeaderSize);
    AppendByte(bytes, LogHeaderKind);
    AppendWord(bytes, LogTimeWord(now));
    AppendWord(bytes, LogDateWord(now));
    AppendByte(bytes, LogHeaderMarker);
    AppendWord(bytes, UnsignedValue(r.longTerm.rainHundredthsIn.value));
    AppendWord(bytes, UnsignedValue(r.rainTodayHundredthsIn));
    AppendByte(bytes, DirectionSector(GustDirectionByte(r)));
    AppendByte(bytes, GustByte(r));
    AppendByte(bytes, HeaderTemperatureByte(r.outdoorTempTenthsF));
    AppendByte(bytes, HeaderTemperatureByte(r.indoorTempTenthsF));
    int pressure = PressureHundredths(r);
    AppendWord(bytes, pressure < MinimumHeaderPressure ? 0xFFFF : pressure);
    AppendByte(bytes, HumidityByte(r.humidityTenthsPercent));
    AppendByte(bytes, HumidityByte(r.indoorHumidityTenthsPercent));
    return bytes;
}

void WRITELOGDATE(Program& program) {
    OpenLogForHeader(program);
    // The record's time is the moment it was begun, before any wait for a whole station record.
    LocalTime begun = program.clock.Now();
    LogDateWord(begun);  // an unrepresentable date fails before anything else happens

    ResyncUnlessWhole(program);
    if (GustKmh(program.stationReading) < 0)
        program.screen.Print({"Error  -WindSpeed in WRITELOGDATE"});
    ApplyMidnightRule(program);

    AppendOrKeep(program, program.logFile, LogFilePath(program),
                 LogHeaderBytes(program.stationReading, begun));
}

}  // namespace vtl
