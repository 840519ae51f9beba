// Values the log does not keep but the pages show, worked out from the ones it does.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/WeatherHistory.h"

namespace vtl {

// Dew point from temperature and relative humidity (Magnus formula over water); nothing for a
// humidity outside 1-100.
std::optional<double> DewPointF(double temperatureF, double humidity);

// The program's own wind chill (from the gust, whole degrees): only below 51 F with a gust
// above 4 mph.
std::optional<double> WindChillF(double temperatureF, double gustKmh);

double KmhToMph(double kmh);

// The log's direction code as degrees (0 north, clockwise) and as a compass point.
double SectorDegrees(int sector);
std::string SectorPoint(int sector);

// The rain of each sample since the one before it, in hundredths: the rain-today count starts
// from 0 at midnight, so a count that went down (or a new day) is all new rain. Fed the samples
// in record order, it gives each one's increment (0 without a count).
class RainCounter {
public:
    int Next(const WeatherSample& sample);

private:
    bool seen_ = false;
    long long previousWhen_ = 0;
    int previousCount_ = 0;
};

}  // namespace vtl
