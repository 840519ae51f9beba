// Wind chill in whole degrees F from a wind in mph and a temperature in degrees F.
#pragma once

namespace vtl {

// The decoding uses the mean wind, the update cycle the gust; callers decide when it applies.
short WindChillOf(float windMph, float temperatureF);

}  // namespace vtl
