// "//ITEMP": the station's indoor temperature, corrected like the outdoor one.
#include "program/Program.h"
#include "records/RemoteReports.h"
#include "station/Conversions.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendInsideTemp(Program& program, const TncLineValue&) {
    float inside = TemperatureF(ValueOrZero(program.stationReading.indoorTempTenthsF),
                                program.config.TempCorrection);
    SendReply(program, ItemsText({"Inside Temp is ", inside, Zone{}, program.VersionText}));
    return CommandResult::Continue;
}

}  // namespace vtl
