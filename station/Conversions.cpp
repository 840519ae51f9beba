/*
 * Scales raw station fields by constant factors.
 */
#include "station/Conversions.h"

#include "util/Numbers.h"

namespace vtl {

float SpeedMph(float raw) {
    return static_cast<float>(FloorOf(raw * 0.6214f)) / 10.0f;
}

float TemperatureF(float raw, int tempCorrection) {
    return (raw - static_cast<float>(tempCorrection)) / 10.0f;
}

float CurrentPressureInHg(float raw) {
    // Rounding happens in hundredths: 10132 / 3.38639 is about 2991.98, which rounds to 2992 and
    // gives 29.92.
    return static_cast<float>(RoundToInteger(raw / 3.38639f)) / 100.0f;
}

float RecordedPressureInHg(float raw) {
    return raw / 338.639f;
}

float Celsius(float fahrenheit) {
    return fahrenheit * 0.5555556f - 17.777779f;
}

}  // namespace vtl
