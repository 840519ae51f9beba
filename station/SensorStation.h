// The sensors heard through rtl_433, and which of them stand for the station's quantities.
//
// Each sensor (model, id, channel) keeps the newest value of every field any of its messages
// carried, each with the time it came: models that send their values in several message types
// merge into one sensor. A value older than StaleSeconds is no value any more.
//
// Choosing: a quantity the map names is taken only from a sensor it matches. A sensor of a
// mapped model that the map's pinned id refuses is announced once; so is a new id that an
// any-id line takes. Without a map file, the first sensor heard with a quantity is chosen for
// it (pinned to its id from then on) and the map is marked changed so that it can be written.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "station/SensorMap.h"
#include "station/SensorMessage.h"

namespace vtl {

inline constexpr double StaleSeconds = 180;

// A value and the monotonic time it came.
struct TimedValue {
    double value = 0;
    double at = -1;
};

struct SensorRecord {
    SensorKey key;
    std::optional<TimedValue> temperatureC, humidityPercent, windAvgMs, windMaxMs, windDirDeg,
        rainMm, pressureHpa;
    std::optional<bool> batteryOk;
    double heardAt = -1;
    std::string heardClock;  // the local time it was last heard, "HH:MM:SS"
};

// The station's quantities now: each empty when its sensor has none or it went stale.
struct SensorWeather {
    std::optional<double> temperatureC, humidityPercent, windAvgMs, windMaxMs, windDirDeg,
        pressureHpa, indoorTemperatureC;
    std::optional<double> rainCounterMm;
};

class SensorStation {
public:
    explicit SensorStation(SensorMap map = {});

    // Takes a message heard at `now` (monotonic seconds); returns the notices it gave rise to
    // (each one shown once).
    std::vector<std::string> Take(const SensorMessage& message, double now,
                                  const std::string& clockText);
    SensorWeather Current(double now) const;
    // A chosen sensor not heard for StaleSeconds, or no sensor chosen yet.
    bool Down(double now) const;
    // When the next chosen sensor goes stale if nothing comes; infinity when none can.
    double NextStaleTime(double now) const;
    // One line per quantity's sensor: "outdoor Fineoffset-WH65B id 80 heard 12:03:44 battery ok".
    std::vector<std::string> StatusLines(double now) const;

    const SensorMap& Map() const { return map_; }
    // The program's own choices changed since the last call (the file is to be written).
    bool TakeMapChanged();
    // The sensor standing for a quantity now, if any.
    const SensorRecord* SensorFor(Quantity quantity) const;
    long DroppedValues() const { return droppedValues_; }

private:
    void Choose(const SensorRecord& sensor, const SensorValues& values,
                std::vector<std::string>& notices);

    SensorMap map_;
    std::map<SensorKey, SensorRecord> sensors_;
    std::array<std::optional<SensorKey>, QuantityCount> chosen_;
    std::set<SensorKey> announced_;
    bool mapChanged_ = false;
    long droppedValues_ = 0;
};

}  // namespace vtl
