// "//BAR": the three-hour change and yesterday's pressure extremes.
#include "program/Program.h"
#include "util/Numbers.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendPressureReport(Program& program, const TncLineValue&) {
    // A reading of 10 inHg or less counts as missing, and yesterday's extremes are then left out
    // too.
    if (program.CurrentWeather.Barometer <= 10) {
        SendReply(program, "Barometer not available...");
        return CommandResult::Continue;
    }
    const YesterdayExtremesData& y = program.YesterdayExtremes;
    SendReply(program, FormatPicture("3 hour Barometer change is +#.## inHg.",
                                     program.CurrentWeather.PressureChange3h));
    // The time is joined on after formatting, so the picture covers only the number: 30.12 gives
    // "Hi is 30.12 inHg at ", then the time follows.
    SendReply(program,
              FormatPicture("Hi is ##.## inHg at ", y.HighBarometer) + y.HighBarometerTime);
    SendReply(program,
              FormatPicture("Lo is ##.## inHg at ", y.LowBarometer) + y.LowBarometerTime);
    return CommandResult::Continue;
}

}  // namespace vtl
