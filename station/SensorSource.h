// The station when its weather comes from rtl_433: each JSON line read once into a sensor's
// message, the sensors chosen for the quantities, the rain counted from the counter and the
// highs and lows kept by the program, all turned into the same StationReading a serial station's
// record gives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "program/StationReading.h"
#include "station/OwnExtremes.h"
#include "station/RainCounter.h"
#include "station/SensorStation.h"
#include "util/DateTimeText.h"

namespace vtl {

struct SensorLineOutcome {
    bool taken = false;                 // a sensor's message
    std::string refusal;                // why a line was not (empty for lines of no sensor)
    std::vector<std::string> notices;   // to show once and record
};

class SensorSource {
public:
    explicit SensorSource(SensorMap map = {}) : sensors_(std::move(map)) {}

    // One line of rtl_433's output; `syslog` for a datagram with its header before the JSON.
    SensorLineOutcome TakeLine(std::string_view line, bool syslog, double now,
                               const LocalTime& local);
    // The reading now; starts a new day first when the date has changed.
    StationReading Reading(double now, const LocalTime& local);
    void StartDayIfNew(const LocalTime& local);

    const SensorStation& Sensors() const { return sensors_; }
    SensorStation& Sensors() { return sensors_; }
    const RainCounter& Rain() const { return rain_; }
    const OwnExtremes& Extremes() const { return extremes_; }
    long LinesTaken() const { return linesTaken_; }
    long LinesRefused() const { return linesRefused_; }

    // The kept highs, lows and rain as text, and back (false: a damaged text, nothing taken).
    std::string SaveState() const;
    bool LoadState(const std::string& text);

private:
    void Observe(double now, const LocalTime& local);
    std::optional<double> RainToday() const;

    SensorStation sensors_;
    RainCounter rain_;
    OwnExtremes extremes_;
    std::optional<SensorKey> rainSensor_;
    long linesTaken_ = 0;
    long linesRefused_ = 0;
};

// The sensors' current values in the station's units (the highs and lows not filled). The
// day's rain is the program's own count: it stays while the rain sensor is silent, so that its
// return is no sudden rain.
StationReading CurrentReading(const SensorWeather& weather, std::optional<double> rainTodayMm,
                              int minuteOfDay);

}  // namespace vtl
