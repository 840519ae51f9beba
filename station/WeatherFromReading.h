// The weather model (current values, the station's highs and lows) filled from
// Program::stationReading, whichever source filled that.
#pragma once

namespace vtl {

struct Program;

// Today's, yesterday's and the long-term highs and lows; not the high-wind directions, which
// come with the current values.
void FillExtremesFromReading(Program& program);

// The whole weather from the reading when it is plausible (a gust and an outdoor temperature
// of at most 150), with the wind chill; otherwise the weather is left exactly as it was and
// the answer is false.
bool AcceptStationReading(Program& program);

}  // namespace vtl
