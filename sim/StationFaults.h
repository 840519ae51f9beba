// Faults of a station line on request. The first `after` records are always clean; from then
// on: a silent station sends nothing, one in another output mode sends "!!" lines, missing
// sensors send "----", characters are dropped at random, and every `every`-th record is
// damaged in turn by each of the enabled damages: a garbage line in front of it, one stray
// character that shifts the fields after it, or a record cut short.
#pragma once

#include <cstdint>
#include <string>

#include "sim/SimRandom.h"

namespace vtl {

struct StationFaultOptions {
    double dropRate = 0.0;  // chance of losing each character
    bool garbage = false;
    bool shift = false;
    bool truncate = false;
    bool otherMode = false;
    bool silent = false;
    bool noPressure = false;
    bool noHumidity = false;
    long after = 0;  // clean records before the faults begin
    long every = 5;  // one damaged record in this many
};

class StationFaults {
public:
    StationFaults(const StationFaultOptions& options, std::uint64_t seed);

    bool Active(long record) const { return record >= options_.after; }
    bool Silent(long record) const { return Active(record) && options_.silent; }
    bool OtherMode(long record) const { return Active(record) && options_.otherMode; }
    bool NoPressure(long record) const { return Active(record) && options_.noPressure; }
    bool NoHumidity(long record) const { return Active(record) && options_.noHumidity; }

    // The line as it leaves the station: damaged when its turn has come, characters dropped.
    std::string Damage(std::string line, long record);

private:
    StationFaultOptions options_;
    SimRandom random_;
};

}  // namespace vtl
