/*
 * Runs the program on simulated time, kept as elapsed seconds in the state that the platform
 * shares with its ports. WaitUntil drives it: it delivers device and network input, announces
 * scripted keys, runs the tick hook, and then jumps the clock straight to the next event. Devices
 * must be attached before their port is opened, and servers before a connection is made to them.
 * SimulationEnd is thrown when the script has nothing more to offer or the stop time is reached.
 */
#include "platform/SimPlatform.h"

#include <algorithm>
#include <cmath>

#include "util/Error.h"

namespace vtl {

SimPlatform::SimPlatform(WallTime start)
    : start_(start), ports_(std::make_shared<SimPortState>()), net_(std::make_shared<SimNetState>()) {
    // Captures the shared state and not the platform, so the network's clock stays valid for as
    // long as net_ lives.
    net_->now = [state = ports_] { return state->elapsed; };
}

void SimPlatform::AttachServer(const std::string& host, int port,
                               std::shared_ptr<SimServer> server) {
    servers_[host + ":" + std::to_string(port)] = std::move(server);
}

std::unique_ptr<NetConnection> SimPlatform::ConnectTcp(const std::string& host, int port) {
    const auto found = servers_.find(host + ":" + std::to_string(port));
    return std::make_unique<SimTcpConnection>(
        net_, found == servers_.end() ? nullptr : found->second);
}

bool SimPlatform::DeliverNetEvents() {
    bool any = false;
    // Loops over a copy, since a delivery that opens or closes a connection would otherwise change
    // the list under the loop.
    const std::vector<SimTcpConnection*> open = net_->open;
    // DeliverDue stands left of the || so that it runs for each connection; the other way round,
    // the first success would skip the rest.
    for (SimTcpConnection* connection : open) any = connection->DeliverDue(Elapsed()) || any;
    return any;
}

double SimPlatform::NextNetTime() const {
    double next = Forever;
    for (const SimTcpConnection* connection : net_->open)
        next = std::min(next, connection->NextEventTime());
    return next;
}

void SimPlatform::AttachDevice(const std::string& comName, std::shared_ptr<SimDevice> device) {
    devices_[comName] = std::move(device);
}

// Keeps keys_ in time order, with equal times in the order given: a new key for 2 goes behind
// those already at 2. AnnounceDueKeys and PollKey rely on this, as they look from the front.
void SimPlatform::InsertKey(double at, std::string text) {
    const auto after =
        std::upper_bound(keys_.begin(), keys_.end(), at,
                         [](double time, const ScriptedKey& key) { return time < key.at; });
    keys_.insert(after, ScriptedKey{at, std::move(text)});
}

void SimPlatform::ScriptKey(double atElapsed, std::string keyText) {
    InsertKey(atElapsed, std::move(keyText));
}

void SimPlatform::TypeKeys(const std::string& keyText) { InsertKey(Elapsed(), keyText); }

void SimPlatform::ScriptConsoleLine(std::string line) { consoleLines_.push_back(std::move(line)); }

void SimPlatform::StopAt(double elapsed) { stopAt_ = elapsed; }

// Only moves the clock, and never back; input and ticks that fall due meanwhile are handled at the
// next wait.
void SimPlatform::Advance(double seconds) { ports_->elapsed += std::max(seconds, 0.0); }

// Shifts RealNow() alone, so deadlines and scripted times in elapsed seconds are not affected.
void SimPlatform::JumpWallClock(double seconds) { wallJump_ += seconds; }

void SimPlatform::RequestTermination() {
    terminationRequested_ = true;
    // Makes the next WaitUntil return once for the request, even if nothing else arrived.
    terminationNoticed_ = false;
}

std::string SimPlatform::ScreenRow(int row) const { return RowBytes(cells_, row); }

std::string SimPlatform::Written(const std::string& comName) const {
    const auto found = ports_->written.find(comName);
    return found == ports_->written.end() ? std::string() : found->second;
}

WallTime SimPlatform::RealNow() {
    const double sinceStart = Elapsed() + wallJump_ + start_.nanos / 1e9;
    // Rounding down keeps the fraction from going negative after a backward jump: -0.25 gives -1
    // whole second and 0.75.
    const double whole = std::floor(sinceStart);
    auto nanos = static_cast<std::int32_t>(std::llround((sinceStart - whole) * 1e9));
    auto seconds = start_.seconds + static_cast<std::int64_t>(whole);
    // A fraction just below 1 can round up to a full 1000000000 nanoseconds, which must carry into
    // the seconds.
    if (nanos >= 1000000000) {
        nanos -= 1000000000;
        ++seconds;
    }
    return {seconds, nanos};
}

void SimPlatform::SetTickHook(int intervalTicks, std::function<void()> hook) {
    tickHook_ = std::move(hook);
    tickInterval_ = std::max(intervalTicks, 1) * TickSeconds;
    // The first run comes one tick from now whatever the interval; an empty hook switches ticks
    // off.
    nextTick_ = tickHook_ ? Elapsed() + TickSeconds : Forever;
}

void SimPlatform::RunTickHookIfDue() {
    const double now = Elapsed();
    if (!tickHook_ || inTickHook_ || now < nextTick_) return;
    nextTick_ += tickInterval_;
    // Missed ticks are not made up. With an interval of 1 and a tick due at 5, running at 5.4 sets
    // 6, but running at 8.5 sets 9.5.
    if (nextTick_ <= now) nextTick_ = now + tickInterval_;
    inTickHook_ = true;
    // Clears the flag even when the hook throws, as a wait inside it does at the end of the
    // simulation.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inTickHook_};
    // A copy, so that a hook which calls SetTickHook does not destroy the function that is
    // running.
    const std::function<void()> hook = tickHook_;
    hook();
}

bool SimPlatform::AnnounceDueKeys() {
    bool any = false;
    for (ScriptedKey& key : keys_) {
        if (key.at > Elapsed()) break;
        // Each key ends a wait only once; otherwise a key left unread would make every later wait
        // return immediately.
        if (!key.announced) {
            key.announced = true;
            any = true;
        }
    }
    return any;
}

bool SimPlatform::DeliverPortInput() {
    bool any = false;
    for (SimSerialPort* port : ports_->open) any = port->Deliver() || any;
    return any;
}

double SimPlatform::NextKeyTime() const {
    for (const ScriptedKey& key : keys_) {
        if (!key.announced) return key.at;
    }
    return Forever;
}

double SimPlatform::NextDeviceTime() const {
    double next = Forever;
    for (const SimSerialPort* port : ports_->open) next = std::min(next, port->NextOutputTime());
    return next;
}

// Returns at the deadline or as soon as something arrives; a tick alone does not end the wait.
// From time 2 with deadline 10, a key at 4 and ticks at 3 and 6, the clock goes to 3, the hook
// runs, then it goes to 4 and the wait returns.
void SimPlatform::WaitUntil(double monotonicDeadline) {
    for (;;) {
        bool arrived = DeliverPortInput();
        arrived = DeliverNetEvents() || arrived;
        arrived = AnnounceDueKeys() || arrived;
        RunTickHookIfDue();
        if (!terminationNoticed_) {
            terminationNoticed_ = true;
            arrived = true;
        }
        if (arrived || Elapsed() >= monotonicDeadline) return;
        const double input = std::min({monotonicDeadline, NextKeyTime(), NextDeviceTime(), NextNetTime()});
        // Checked without the ticks, which would otherwise keep an endless wait turning forever.
        if (std::isinf(input)) throw SimulationEnd{};  // nothing could ever end this wait
        // Inside the hook a due tick cannot run, so stopping at it would hold the clock still and
        // loop without end.
        const double next = std::min(input, inTickHook_ || coalesceTicks_ ? Forever : nextTick_);
        if (next > stopAt_) {
            ports_->elapsed = std::max(Elapsed(), stopAt_);
            throw SimulationEnd{};
        }
        // An event time already past must not turn the clock back.
        ports_->elapsed = std::max(Elapsed(), next);
    }
}

std::string SimPlatform::PollKey() {
    // Lets a loop that only polls for keys, without waiting, still get its ticks.
    RunTickHookIfDue();
    if (keys_.empty() || keys_.front().at > Elapsed()) return {};
    std::string text = std::move(keys_.front().text);
    keys_.pop_front();
    return text;
}

Platform::DeviceProblem SimPlatform::SerialAccessProblem(const std::string& comName) {
    if (devices_.contains(comName)) return {};
    return {err::DeviceUnavailable, "no device on " + comName + " in the simulation"};
}

std::unique_ptr<SerialPort> SimPlatform::OpenSerial(const std::string& comName, long /*baud*/,
                                                    int capacity) {
    const auto found = devices_.find(comName);
    if (found == devices_.end()) {
        RaiseError(err::DeviceUnavailable, "no device on " + comName + " in the simulation");
    }
    return std::make_unique<SimSerialPort>(ports_, comName, found->second, capacity);
}

void SimPlatform::SetCursorShape(int row, int column, bool visible) {
    cursorRow_ = row;
    cursorColumn_ = column;
    cursorVisible_ = visible;
}

std::string SimPlatform::ConsoleReadLine() {
    // No further line can come, so the simulation ends here instead of blocking.
    if (consoleLines_.empty()) throw SimulationEnd{};
    std::string line = std::move(consoleLines_.front());
    consoleLines_.pop_front();
    return line;
}

// Starts nothing, only records the request; ids count up from 1000. A start told to fail leaves no
// record.
long SimPlatform::StartBackground(const std::vector<std::string>& argv,
                                   const std::string& outputPath) {
    if (failBackgroundStarts_) RaiseError(err::FileNotFound, "cannot start " + argv.at(0));
    const long id = 1000 + static_cast<long>(backgroundStarts_.size());
    backgroundStarts_.push_back({id, argv, outputPath});
    return id;
}

// Empty until an end is entered for the id; the entry stays, so asking again gives the same
// answer.
std::optional<int> SimPlatform::BackgroundEnded(long id) {
    auto it = backgroundEnds_.find(id);
    if (it == backgroundEnds_.end()) return std::nullopt;
    return it->second;
}

}  // namespace vtl
