/*
 * Generates numbered packet lines on a timetable and writes them to the TNC's tty, counting what
 * the tty does not take. Start sets the timetable, NextTime tells the loop how long it may sleep,
 * and TakeDue hands out what has fallen due, judged by elapsed time and not by the number of
 * calls. RunTncFlood joins this with the simulated TNC's own output and the commands from standard
 * input in a single poll loop.
 */
#include "sim/TncFlood.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <sstream>

#include "sim/SimInstant.h"
#include "sim/SimTty.h"
#include "sim/TncSimulator.h"

namespace vtl {

namespace {

// Ordinary traffic of the kinds a busy channel carries; %s is the sender.
constexpr const char* kTemplates[] = {
    "%s>APRS:!4013.10N/08812.05W-Home station, monitoring 145.79",
    "%s>APRS:>Net tonight 8 pm on the club repeater",
    "%s>APRS:=4009.90N/08820.20W_225/004g009t041r000p002P001h80b10164",
    "%s>APRS:!4012.34N/08815.67W>090/035/A=000712 mobile",
};

std::string Sender(long number) {
    char call[16];
    std::snprintf(call, sizeof call, "KF%dF%02ld", static_cast<int>(number % 10),
                  number % FloodSenders);
    return call;
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

}  // namespace

std::string TncFlood::Line(long number) {
    const char* pattern = kTemplates[number % std::size(kTemplates)];
    char line[160];
    std::snprintf(line, sizeof line, pattern, Sender(number).c_str());
    return std::string(line) + "\r";
}

// The line count is rounded, so 10 a second for 3 seconds is 30 lines, and a product below one
// half starts no run. The burst is kept at 1 or more because TakeDue divides by it.
void TncFlood::Start(double rate, double seconds, double now, long burst) {
    rate_ = rate;
    burst_ = std::max(1L, burst);
    start_ = now;
    total_ = std::lround(rate * seconds);
    sent_ = 0;
    running_ = total_ > 0;
}

double TncFlood::NextTime() const {
    return running_ ? start_ + static_cast<double>(sent_) / rate_ : Infinity;
}

// The first burst is due at the start itself, hence the + 1. At rate 10 and burst 5, time 0 gives
// 5 lines and 0.5 s brings the total to 10. A late call catches up on everything missed, and a
// total of 12 makes the last burst 2 lines.
std::string TncFlood::TakeDue(double now) {
    std::string out;
    if (!running_) return out;
    const long bursts = static_cast<long>((now - start_) * rate_ / static_cast<double>(burst_)) + 1;
    const long due = std::min(total_, bursts * burst_);
    for (; sent_ < due; ++sent_) out += Line(sent_);
    if (sent_ >= total_) running_ = false;
    return out;
}

void RunTncFlood(SimTty& tty, TncSimulator& tnc) {
    TncFlood flood;
    long bytes = 0, lost = 0;
    std::string command;
    bool inputOpen = true;
    for (;;) {
        const std::string replies = tnc.TakeOutput(SimNow());
        tty.Write(replies);
        const SimInstant now = SimNow();
        const std::string lines = flood.TakeDue(now.monotonic);
        if (!lines.empty()) {
            // What the tty refuses is counted and dropped, not retried, so a slow reader cannot
            // delay the timetable.
            const std::size_t taken = tty.Write(lines);
            bytes += static_cast<long>(lines.size());
            lost += static_cast<long>(lines.size() - taken);
            if (!flood.Running()) {
                std::cout << "sent " << flood.LinesSent() << " " << bytes << " lost " << lost
                          << std::endl;
                bytes = lost = 0;
            }
        }
        if (!inputOpen && !flood.Running()) return;
        const double next = std::min(flood.NextTime(), tnc.NextOutputTime());
        const double timeout = std::isinf(next) ? -1.0 : std::max(0.0, next - SimNow().monotonic);
        // Commands are taken between runs only, so that a run is never cut short.
        const bool watchInput = inputOpen && !flood.Running();
        pollfd fds[2] = {{tty.Fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        // Rounded up to whole milliseconds: a wait of 0.3 ms would otherwise become 0 and the loop
        // would spin until the line is due.
        const int ready = poll(fds, watchInput ? 2 : 1,
                               timeout < 0 ? -1 : static_cast<int>(std::ceil(timeout * 1000.0)));
        if (ready <= 0) continue;
        if (fds[0].revents != 0) tnc.Receive(tty.Read(), SimNow());
        if (!watchInput || fds[1].revents == 0) continue;
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            inputOpen = false;
            continue;
        }
        command.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while (!flood.Running() && (end = command.find('\n')) != std::string::npos) {
            std::istringstream words(command.substr(0, end));
            command.erase(0, end + 1);
            double rate = 0, seconds = 0;
            long burst = 1;
            const bool given = static_cast<bool>(words >> rate >> seconds);
            // A missing third word means single lines; a word such as "x" gives 0, which the next
            // test rejects.
            if (given && !(words >> burst)) burst = words.eof() ? 1 : 0;
            if (given && rate > 0 && seconds > 0 && burst > 0) {
                flood.Start(rate, seconds, SimNow().monotonic, burst);
            } else {
                std::cout << "error: give RATE SECONDS [BURST]" << std::endl;
            }
        }
    }
}

}  // namespace vtl
