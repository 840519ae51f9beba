#include "program/SendBudget.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr double BytesPerSecond = 120.0;  // 1200 baud, 10 bits a character
constexpr double KeyUpSeconds = 1.0;      // transmitter delay, flags, frame overhead
constexpr double Capacity = 20.0;         // a burst of about a dozen acknowledgements
constexpr double RefillPerSecond = 0.25;  // a quarter of the channel for any one station
// Stations seen long ago are forgotten first; a full budget needs no entry.
constexpr std::size_t MaxStations = 64;

}  // namespace

double ChannelSeconds(std::size_t bytes) { return KeyUpSeconds + bytes / BytesPerSecond; }

namespace {

// The station's entry, refilled to `now`.
SendBudgetEntry& RefilledEntry(SendBudgets& budgets, const std::string& station, double now) {
    auto& map = budgets.byStation;
    auto it = map.find(station);
    if (it == map.end()) {
        if (map.size() >= MaxStations) {
            auto oldest = std::min_element(map.begin(), map.end(), [](const auto& a, const auto& b) {
                return a.second.updatedAt < b.second.updatedAt;
            });
            map.erase(oldest);
        }
        it = map.emplace(station, SendBudgetEntry{Capacity, now}).first;
    }
    SendBudgetEntry& entry = it->second;
    entry.seconds = std::min(Capacity, entry.seconds + (now - entry.updatedAt) * RefillPerSecond);
    entry.updatedAt = now;
    return entry;
}

}  // namespace

bool SpendSendBudget(SendBudgets& budgets, const std::string& station, double cost, double now) {
    SendBudgetEntry& entry = RefilledEntry(budgets, station, now);
    if (entry.seconds < cost) return false;
    entry.seconds -= cost;
    return true;
}

double ReserveSendBudget(SendBudgets& budgets, const std::string& station, double cost,
                         double now, double maxWait) {
    SendBudgetEntry& entry = RefilledEntry(budgets, station, now);
    const double wait = entry.seconds >= cost ? 0.0 : (cost - entry.seconds) / RefillPerSecond;
    if (wait > maxWait) return -1;
    entry.seconds -= cost;
    return wait;
}

}  // namespace vtl
