// How much any one station can make the program transmit: a budget of channel time per call
// sign that refills at a quarter of what a 1200-baud channel carries. A flood of messages from
// one station (or a connected station repeating its commands) then costs the channel no more
// than that, whatever it sends.
#pragma once

#include <map>
#include <string>

namespace vtl {

struct SendBudgetEntry {
    double seconds = 0;    // channel seconds left
    double updatedAt = 0;  // monotonic time of the last refill
};

struct SendBudgets {
    std::map<std::string, SendBudgetEntry> byStation;
};

// Channel seconds one transmission of `bytes` characters costs: the key-up of the transmitter
// and the characters at 1200 baud.
double ChannelSeconds(std::size_t bytes);

// Takes `cost` channel seconds from the station's budget; false (and nothing taken) when the
// budget cannot pay it.
bool SpendSendBudget(SendBudgets& budgets, const std::string& station, double cost, double now);

// For what must not be refused (a connected caller's replies): the budget pays now or goes into
// debt. Returns the seconds until the debt is paid back, when the transmission may go (0: at
// once); -1, and nothing taken, when that would be more than `maxWait`.
double ReserveSendBudget(SendBudgets& budgets, const std::string& station, double cost,
                         double now, double maxWait);

}  // namespace vtl
