// Seeded randomness for the simulators. The engine's sequence is fixed by the standard and
// the conversions below are our own, so a seed gives the same weather on every build.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace vtl {

class SimRandom {
public:
    explicit SimRandom(std::uint64_t seed) : engine_(seed) {}

    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
    int Integer(int low, int high) {  // inclusive
        return low + static_cast<int>(Uniform() * (high - low + 1));
    }
    bool Chance(double probability) { return Uniform() < probability; }
    double Normal() {  // Box-Muller, one value per call
        double u = 1.0 - Uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * Uniform());
    }

private:
    std::mt19937_64 engine_;
};

// A fixed number in [0, 1) for (seed, key): the same day always gets the same character.
inline double HashUnit(std::uint64_t seed, std::int64_t key) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(key);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace vtl
