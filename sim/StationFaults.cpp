/*
 * Decides from the record number alone which damage a line gets, and draws the details from a
 * generator of its own. Damage first applies at most one garbage, shift or truncate fault, then
 * drops characters from the result, so inserted noise and line endings can be lost too.
 */
#include "sim/StationFaults.h"

#include <vector>

namespace vtl {

namespace {

enum class DamageKind { Garbage, Shift, Truncate };

}  // namespace

StationFaults::StationFaults(const StationFaultOptions& options, std::uint64_t seed)
    : options_(options), random_(seed ^ 0x4641554C54ULL) {
    // Damage divides by this value, so it must not be zero.
    if (options_.every < 1) options_.every = 1;
}

std::string StationFaults::Damage(std::string line, long record) {
    if (!Active(record)) return line;

    std::vector<DamageKind> damages;
    if (options_.garbage) damages.push_back(DamageKind::Garbage);
    if (options_.shift) damages.push_back(DamageKind::Shift);
    if (options_.truncate) damages.push_back(DamageKind::Truncate);
    long turn = record - options_.after;
    // A line of 8 characters or fewer loses its turn; with at least 9 the random ranges below are
    // never empty.
    if (!damages.empty() && turn % options_.every == 0 && line.size() > 8) {
        // With after 10, every 5, and garbage and truncate enabled, record 10 gets garbage, 15 is
        // cut and 20 gets garbage again.
        switch (damages[static_cast<std::size_t>(turn / options_.every) % damages.size()]) {
        case DamageKind::Garbage: {
            // Printable noise, never holding the "&" of a record header.
            static constexpr char Noise[] = "0123456789ABCDEF!#$%()*+-./:;<=>?@XYZ[]^_ ";
            std::string garbage;
            int length = random_.Integer(8, 60);
            // The array size counts the closing NUL, so the last usable index is the size minus 2.
            for (int i = 0; i < length; ++i) garbage += Noise[random_.Integer(0, sizeof Noise - 2)];
            line = garbage + "\r\n" + line;
            break;
        }
        case DamageKind::Shift: {
            std::size_t at =
                static_cast<std::size_t>(random_.Integer(4, static_cast<int>(line.size()) - 3));
            line.insert(at, 1, "0123456789ABCDEF"[random_.Integer(0, 15)]);
            break;
        }
        case DamageKind::Truncate: {
            // Stopping at size minus 3 loses at least one character before a two-character line
            // ending, which is then put back.
            std::size_t keep =
                static_cast<std::size_t>(random_.Integer(5, static_cast<int>(line.size()) - 3));
            line = line.substr(0, keep) + "\r\n";
            break;
        }
        }
    }

    if (options_.dropRate > 0.0) {
        std::string kept;
        for (char c : line) {
            if (!random_.Chance(options_.dropRate)) kept += c;
        }
        line = std::move(kept);
    }
    return line;
}

}  // namespace vtl
