// Values pinned on request, so that a test knows exactly what the station sends. Keys are
// names in the station's raw units, decimal ("temp=725" is 72.5 F, "winddir=9" is the
// direction byte 9), or a record position with the characters to put there ("70=05A0").
// "----" stands for a missing sensor. Current readings pinned by name feed the station's
// memory too, so today's highs and lows stay consistent with them; pinned extremes, the
// clock, the rain and the pressure change replace only their fields.
//
// Names: wind winddir gust gustdir temp rain pressure change3h indoor humidity humidity2
// dewpoint clock; today.{lowchill,lowtemp,hightemp,highwind}[.time], today.highwind.dir;
// yesterday.{lowtemp,hightemp,highwind,lowpressure,highpressure}[.time],
// yesterday.highwind.dir, yesterday.rain; alltime.{lowtemp,hightemp,highwind,lowpressure,
// highpressure}[.date|.time], alltime.highwind.dir, alltime.rain[.date].
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/SimWeather.h"
#include "sim/StationRecordEncoder.h"

namespace vtl {

class StationFixedValues {
public:
    // "key=value,key=value"; raises SimError naming the bad item.
    void ParseList(std::string_view list);
    // One key=value a line; blank lines and lines starting with "#" are skipped.
    void ParseFile(const std::string& path);
    void Set(std::string_view key, std::string_view value);

    bool Fixes(const std::string& name) const { return readingValues_.count(name) != 0; }
    void ApplyToReading(WeatherReading& reading) const;
    void ApplyToFields(StationFields& fields) const;

private:
    struct FieldText {
        int position;
        std::string text;
    };
    std::vector<FieldText> fieldTexts_;
    std::map<std::string, int> readingValues_;
};

}  // namespace vtl
