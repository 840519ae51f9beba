/*
 * Wind chill from the wind's square root; at 4 mph the factor is about 0.999, practically the
 * temperature itself.
 */
#include "station/WindChill.h"

#include <cmath>

#include "util/Numbers.h"

namespace vtl {

short WindChillOf(float windMph, float temperatureF) {
    float v = windMph;
    float chill =
        91.4f + 0.0817f * (3.71f * std::sqrt(v) + 5.81f - 0.25f * v) * (temperatureF - 91.4f);
    return static_cast<short>(RoundToInteger(chill));
}

}  // namespace vtl
