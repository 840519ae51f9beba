// "//ALL": the six newest weather reports heard from other stations.
#include "program/Program.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendHeardWeather(Program& program, const TncLineValue&) {
    SendReply(program, "DT/TIME  CALL      WIND      TEMP    BAROM   RAIN    HUMIDITY");
    for (int i = 1; i <= 6; ++i) {
        const std::string& line = program.HeardWeather.HeardWxLines[i];
        if (line.size() > 1) SendReply(program, line);
    }
    SendReply(program, "END...");
    return CommandResult::Continue;
}

}  // namespace vtl
