/*
 * Produces the station's output on demand, with no thread or clock of its own. A caller asks
 * NextOutputTime when to come back and then calls TakeOutput with that time. TakeOutput makes a
 * line only when its start has come, through NextTransmission, which brings weather and memory up
 * to date, encodes the record and applies the faults. The line and the count of characters already
 * handed over are kept between calls, so a line can go out in pieces.
 */
#include "sim/StationSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/SimCalendar.h"
#include "sim/StationRecordEncoder.h"

namespace vtl {

namespace {

constexpr double FillStep = 60.0;
// A reader that stalled longer than this lost those lines in its full buffer anyway.
constexpr double MaxCatchUp = 60.0;
// NextOutputTime divides by the character rate and TakeOutput multiplies back. Rounding could turn
// 12 characters into 11.999..., which truncates to 11, and the caller would be sent back to the
// same moment without getting anything.
constexpr double Epsilon = 1e-7;  // seconds; also in characters

double YesterdayMidnight(double wall) {
    return static_cast<double>(LocalDay(LocalSeconds(wall)) - 1) * 86400.0;
}

}  // namespace

// The seed is read from options_, which is declared first and so is already filled; the parameter
// has been moved from by then.
StationSimulator::StationSimulator(StationSimOptions options, SimInstant start)
    : options_(std::move(options)),
      weather_(options_.seed, YesterdayMidnight(start.wall)),
      memory_(options_.seed, YesterdayMidnight(start.wall)),
      faults_(options_.faults, options_.seed),
      lastLocal_(YesterdayMidnight(start.wall)),
      nextStart_(start.monotonic) {
    // This first reading opens yesterday in the memory. The replay that follows crosses midnight
    // and so fills both days.
    reading_ = Observe(lastLocal_);
    memory_.Record(reading_, lastLocal_);
    AdvanceTo(LocalSeconds(start.wall));
}

// Pinned values go in first so that the derived ones agree with them: a wind pinned at 300 lifts a
// gust of 250 to 300. A gust or dew point that is itself pinned is left alone.
WeatherReading StationSimulator::Observe(double localSeconds) {
    WeatherReading r = weather_.Step(localSeconds);
    options_.fixed.ApplyToReading(r);
    if (!options_.fixed.Fixes("gust")) r.gustSpeed = std::max(r.gustSpeed, r.windSpeed);
    if (!options_.fixed.Fixes("dewpoint")) r.dewPoint = DewPointTenths(r.outdoorTemp, r.humidity);
    return r;
}

void StationSimulator::AdvanceTo(double localSeconds) {
    // Past two days nothing of the gap shows in the record any more.
    lastLocal_ = std::max(lastLocal_, localSeconds - 2 * 86400.0);
    // A gap of 150 seconds gives readings at 60 and 120 here and the last one at 150 below. If the
    // clock went back, the loop does not run and the reading is taken at the earlier time.
    while (localSeconds - lastLocal_ > FillStep) {
        lastLocal_ += FillStep;
        reading_ = Observe(lastLocal_);
        memory_.Record(reading_, lastLocal_);
    }
    lastLocal_ = localSeconds;
    reading_ = Observe(localSeconds);
    memory_.Record(reading_, localSeconds);
}

std::string StationSimulator::NextTransmission(double wallSeconds) {
    long record = records_++;
    double local = LocalSeconds(wallSeconds);
    // Runs before the silent check, so weather and memory move on even when nothing is sent.
    AdvanceTo(local);
    if (faults_.Silent(record)) return {};
    if (faults_.OtherMode(record)) {
        return faults_.Damage(EncodeOtherModeLine(reading_, memory_.Today().rain), record);
    }
    StationFields fields =
        EncodeStationRecord(reading_, memory_, LocalDay(local), MinuteOfDay(local));
    if (faults_.NoPressure(record)) MarkPressureMissing(fields);
    if (faults_.NoHumidity(record)) MarkHumidityMissing(fields);
    // Comes after the dashes so that pinned characters win over a missing sensor; damage comes
    // last because it works on the finished line.
    options_.fixed.ApplyToFields(fields);
    return faults_.Damage(fields.Line(), record);
}

double StationSimulator::Period() const {
    return options_.interval > 0.0 ? options_.interval : StationLineLength / StationCharsPerSecond;
}

// Records are counted when their line is made, so the last line must also be fully handed over.
bool StationSimulator::Finished() const {
    return options_.recordLimit > 0 && records_ >= options_.recordLimit &&
           delivered_ >= pending_.size();
}

std::size_t StationSimulator::Chunk(std::size_t lineLength) const {
    return options_.chunkChars > 0
               ? std::min(lineLength, static_cast<std::size_t>(options_.chunkChars))
               : lineLength;
}

double StationSimulator::NextOutputTime() const {
    constexpr double Never = std::numeric_limits<double>::infinity();
    if (delivered_ < pending_.size()) {
        if (options_.fast) return pendingStart_;
        // The last chunk may be short: with chunks of 12, the piece after character 444 ends at
        // 454, not 456.
        std::size_t end = std::min(pending_.size(), delivered_ + Chunk(pending_.size()));
        return pendingStart_ + static_cast<double>(end) / StationCharsPerSecond;
    }
    if (Finished() || faults_.Silent(records_)) return Never;
    if (options_.fast) return nextStart_;
    // The next line is made when it starts; until then assume an ordinary record.
    return nextStart_ + static_cast<double>(Chunk(StationLineLength)) / StationCharsPerSecond;
}

std::string StationSimulator::TakeOutput(SimInstant now) {
    std::string out;
    for (;;) {
        if (delivered_ >= pending_.size()) {
            if (Finished() || nextStart_ > now.monotonic + Epsilon) break;
            if (now.monotonic - nextStart_ > MaxCatchUp) nextStart_ = now.monotonic;
            // Dates the record at its own start, not at the time of the call: a line that was due
            // 1.9 seconds ago gets a wall time 1.9 seconds back.
            double wall = now.wall - (now.monotonic - nextStart_);
            pending_ = NextTransmission(wall);
            delivered_ = 0;
            pendingStart_ = nextStart_;
            double sending =
                options_.fast ? 0.0 : static_cast<double>(pending_.size()) / StationCharsPerSecond;
            // An interval shorter than the line cannot make lines overlap: with 1.0 second, a
            // 454-character line still delays the next start by about 1.89 seconds.
            nextStart_ = pendingStart_ + std::max(Period(), sending);
        }
        std::size_t due = pending_.size();
        if (!options_.fast) {
            // Handed over a whole chunk at a time, as it would have arrived at 2400 baud.
            double arrived = (now.monotonic - pendingStart_) * StationCharsPerSecond + Epsilon;
            auto chars = static_cast<std::size_t>(std::max(0.0, arrived));
            std::size_t chunk = Chunk(pending_.size());
            // Rounds down to whole chunks: 30 characters arrived with chunks of 12 give 24. The
            // maximum keeps the unsigned difference below from wrapping if time steps back. An
            // empty line takes the first branch, so its chunk of 0 is never a divisor.
            due = chars >= pending_.size() ? pending_.size()
                                           : std::max(delivered_, chars - chars % chunk);
        }
        out.append(pending_, delivered_, due - delivered_);
        delivered_ = due;
        // A finished line loops round instead, so one late call can return several lines.
        if (delivered_ < pending_.size()) break;
    }
    return out;
}

}  // namespace vtl
