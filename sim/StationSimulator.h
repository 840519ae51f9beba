// The simulated weather station in complete record mode: it steps the weather, remembers its
// highs and lows, and sends one record line after another, paced as at 2400 baud (240
// characters a second, so a 454-character line takes about 1.9 s) unless told to go faster.
//
// On start it has already been running since yesterday's midnight: the weather is played
// forward from then in one-minute steps, so that today's and yesterday's extremes and the
// rain of today are there from the first record. A gap in time (a clock jump, a reader that
// stalled) is filled the same way.
#pragma once

#include <cstdint>
#include <string>

#include "sim/SimInstant.h"
#include "sim/SimWeather.h"
#include "sim/StationFaults.h"
#include "sim/StationFixedValues.h"
#include "sim/StationMemory.h"

namespace vtl {

inline constexpr double StationCharsPerSecond = 240.0;  // 2400 baud, 8N1

struct StationSimOptions {
    std::uint64_t seed = 1;
    double interval = 0.0;  // seconds from one record's start to the next; 0 = back to back
    bool fast = false;      // each line at once instead of character by character
    int chunkChars = 0;     // paced output comes this many characters at a time; 0 = whole lines
    long recordLimit = 0;   // stop after this many records; 0 = never
    StationFixedValues fixed;
    StationFaultOptions faults;
};

class StationSimulator {
public:
    StationSimulator(StationSimOptions options, SimInstant start);

    // Monotonic time at which the next characters are due; infinity when none will come.
    double NextOutputTime() const;
    // Every character due by `now`, in order.
    std::string TakeOutput(SimInstant now);
    bool Finished() const;

    // The text of the next record as sent at `wallSeconds`, faults included. TakeOutput calls
    // it for each line; tests may call it directly to skip the pacing.
    std::string NextTransmission(double wallSeconds);

    long Records() const { return records_; }
    const StationMemory& Memory() const { return memory_; }
    const WeatherReading& LastReading() const { return reading_; }

private:
    void AdvanceTo(double localSeconds);
    WeatherReading Observe(double localSeconds);
    double Period() const;
    std::size_t Chunk(std::size_t lineLength) const;

    StationSimOptions options_;
    SimWeather weather_;
    StationMemory memory_;
    StationFaults faults_;
    WeatherReading reading_;
    double lastLocal_;
    long records_ = 0;

    std::string pending_;  // the line being sent
    std::size_t delivered_ = 0;
    double pendingStart_ = 0.0;
    double nextStart_;
};

}  // namespace vtl
