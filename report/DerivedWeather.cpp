/*
 * Derives dew point, wind chill, compass direction and rain increments from logged values. An
 * empty optional means that the value does not apply to the input. RainCounter alone keeps state
 * between calls.
 */
#include "report/DerivedWeather.h"

#include <cmath>

namespace vtl {

namespace {
constexpr double MilesPerKm = 0.6214;  // the program's own factor
constexpr const char* Points[16] = {"N",  "NNE", "NE", "ENE", "E",  "ESE", "SE", "SSE",
                                    "S",  "SSW", "SW", "WSW", "W",  "WNW", "NW", "NNW"};
// The log writes the sixteenth point as 16; 15 never occurs.
int PointIndex(int sector) { return sector == 16 ? 15 : sector % 16; }
}  // namespace

std::optional<double> DewPointF(double temperatureF, double humidity) {
    // The lower bound also keeps zero and negative values away from the logarithm.
    if (humidity < 1 || humidity > 100) return std::nullopt;
    double c = (temperatureF - 32.0) * 5.0 / 9.0;
    double gamma = std::log(humidity / 100.0) + 17.62 * c / (243.12 + c);
    double dew = 243.12 * gamma / (17.62 - gamma);
    return dew * 9.0 / 5.0 + 32.0;
}

double KmhToMph(double kmh) { return kmh * MilesPerKm; }

std::optional<double> WindChillF(double t, double gustKmh) {
    double g = KmhToMph(gustKmh);
    // The limit is tested after conversion: 6 km/h is 3.73 mph and gives nothing, 7 km/h is 4.35
    // mph and passes.
    if (t >= 51 || g <= 4) return std::nullopt;
    return std::nearbyint(91.4 + 0.0817 * (3.71 * std::sqrt(g) + 5.81 - 0.25 * g) * (t - 91.4));
}

double SectorDegrees(int sector) { return PointIndex(sector) * 22.5; }
std::string SectorPoint(int sector) { return Points[PointIndex(sector)]; }

int RainCounter::Next(const WeatherSample& s) {
    // The remembered sample stays, so the next one with a count is compared across the gap.
    if (!s.rainToday) return 0;
    int increment = 0;
    if (!seen_) {
        // Nothing before it to compare with: its count is rain of an earlier, unseen time.
    } else if (previousWhen_ / 86400 != s.when / 86400 || *s.rainToday < previousCount_) {
        increment = *s.rainToday;
    } else {
        // A count going from 40 to 45 adds 5; one falling from 40 to 5 took the branch above and
        // also adds 5.
        increment = *s.rainToday - previousCount_;
    }
    seen_ = true;
    previousWhen_ = s.when;
    previousCount_ = *s.rainToday;
    return increment;
}

}  // namespace vtl
