/*
 * Merges messages into one record per sensor key and decides which record stands for each
 * quantity. Take stores the values and then calls Choose, which updates chosen_ and, for its own
 * choices, map_. The queries find their records through SensorFor, so a change of choice shows
 * everywhere at once. No clock is read here: the caller passes `now`, and all calls must use the
 * same monotonic clock.
 */
#include "station/SensorStation.h"

#include <algorithm>
#include <limits>

namespace vtl {

namespace {

void Keep(std::optional<TimedValue>& slot, const std::optional<double>& value, double now) {
    // A message without this field leaves the older value and its time alone, which is what lets
    // several message types add up to one sensor.
    if (value) slot = TimedValue{*value, now};
}

std::optional<double> Fresh(const std::optional<TimedValue>& slot, double now) {
    // Exactly 180 seconds still counts: a value that came at 100 is good at 280 and gone just
    // after.
    if (!slot || now - slot->at > StaleSeconds) return std::nullopt;
    return slot->value;
}

// Without a map, an outdoor sensor is one that reads no pressure: a sensor that does is the
// indoor unit of the set.
bool FitsUnmapped(const SensorValues& values, Quantity quantity) {
    if (quantity == Quantity::Outdoor && values.pressureHpa) return false;
    return HasQuantity(values, quantity);
}

std::string PinText(const SensorSpec& spec) {
    if (spec.IdPinned()) return "id " + spec.id;
    return "channel " + spec.channel;
}

}  // namespace

SensorStation::SensorStation(SensorMap map) : map_(std::move(map)) {}

std::vector<std::string> SensorStation::Take(const SensorMessage& message, double now,
                                             const std::string& clockText) {
    droppedValues_ += message.droppedValues;
    // Creates the record at the first message, also for sensors that are not chosen for anything.
    SensorRecord& sensor = sensors_[message.key];
    sensor.key = message.key;
    const SensorValues& v = message.values;
    Keep(sensor.temperatureC, v.temperatureC, now);
    Keep(sensor.humidityPercent, v.humidityPercent, now);
    Keep(sensor.windAvgMs, v.windAvgMs, now);
    Keep(sensor.windMaxMs, v.windMaxMs, now);
    Keep(sensor.windDirDeg, v.windDirDeg, now);
    Keep(sensor.rainMm, v.rainMm, now);
    Keep(sensor.pressureHpa, v.pressureHpa, now);
    // The battery state carries no time of its own and stays until a newer one replaces it.
    if (v.batteryOk) sensor.batteryOk = v.batteryOk;
    sensor.heardAt = now;
    sensor.heardClock = clockText;
    std::vector<std::string> notices;
    Choose(sensor, v, notices);
    return notices;
}

void SensorStation::Choose(const SensorRecord& sensor, const SensorValues& values,
                           std::vector<std::string>& notices) {
    const SensorKey& key = sensor.key;
    std::string chosenFor;
    auto announce = [&](const std::string& text) {
        // The set is shared by all quantities: a sensor refused for both wind and rain gives one
        // notice, worded for the first of them.
        if (announced_.insert(key).second) notices.push_back(text);
    };
    for (Quantity q : AllQuantities) {
        std::optional<SensorKey>& chosen = chosen_[static_cast<int>(q)];
        // A reference into map_, so the assignment further down changes the map itself.
        std::optional<SensorSpec>& spec = map_.For(q);
        if (spec) {
            // For a mapped indoor line a temperature is enough, whatever HasQuantity says.
            if (!HasQuantity(values, q) && !(q == Quantity::Indoor && values.temperatureC)) continue;
            if (spec->Matches(key)) {
                // The first match is taken silently. When several sensors match, the one heard
                // last takes over.
                if (chosen && *chosen != key)
                    announce(key.Describe() + " taken for " + QuantityName(q) + " (any id)");
                chosen = key;
            } else if (key.model == spec->model) {
                announce(key.Describe() + " not in SENSORS.VTL (pinned " + PinText(*spec) + ")");
            }
        } else if (!map_.fromFile && FitsUnmapped(values, q)) {
            // Once stored, the choice sends later messages for this quantity through the branch
            // above, so the first sensor keeps it. With a map from a file this is not reached, and
            // quantities the file leaves out stay unchosen.
            spec = SensorSpec{key.model, key.id, key.channel, 0};
            chosen = key;
            mapChanged_ = true;
            chosenFor += std::string(chosenFor.empty() ? "" : " ") + QuantityName(q);
        }
    }
    // One notice covers all quantities chosen from this message. It bypasses announce, so the key
    // can still be announced later.
    if (!chosenFor.empty())
        notices.push_back(key.Describe() + " chosen for " + chosenFor + " (see SENSORS.VTL)");
}

const SensorRecord* SensorStation::SensorFor(Quantity quantity) const {
    const std::optional<SensorKey>& chosen = chosen_[static_cast<int>(quantity)];
    if (!chosen) return nullptr;
    const auto found = sensors_.find(*chosen);
    // Records are not erased, so the pointer stays good while the station lives; its contents
    // change with later messages.
    return found == sensors_.end() ? nullptr : &found->second;
}

SensorWeather SensorStation::Current(double now) const {
    // Freshness is judged per field, so a sensor that is still heard can lose a single value.
    SensorWeather weather;
    if (const SensorRecord* s = SensorFor(Quantity::Outdoor)) {
        weather.temperatureC = Fresh(s->temperatureC, now);
        weather.humidityPercent = Fresh(s->humidityPercent, now);
    }
    if (const SensorRecord* s = SensorFor(Quantity::Wind)) {
        weather.windAvgMs = Fresh(s->windAvgMs, now);
        weather.windMaxMs = Fresh(s->windMaxMs, now);
        weather.windDirDeg = Fresh(s->windDirDeg, now);
    }
    if (const SensorRecord* s = SensorFor(Quantity::Rain)) weather.rainCounterMm = Fresh(s->rainMm, now);
    if (const SensorRecord* s = SensorFor(Quantity::Pressure))
        weather.pressureHpa = Fresh(s->pressureHpa, now);
    if (const SensorRecord* s = SensorFor(Quantity::Indoor))
        weather.indoorTemperatureC = Fresh(s->temperatureC, now);
    return weather;
}

bool SensorStation::Down(double now) const {
    bool any = false;
    for (Quantity q : AllQuantities) {
        const bool wanted = map_.For(q).has_value();
        const SensorRecord* s = SensorFor(q);
        // One mapped quantity without a recently heard sensor is enough. This goes by the last
        // message of any kind, not by the age of the quantity's own value.
        if (wanted && (s == nullptr || now - s->heardAt > StaleSeconds)) return true;
        any = any || s != nullptr;
    }
    return !any;
}

double SensorStation::NextStaleTime(double now) const {
    double next = std::numeric_limits<double>::infinity();
    for (Quantity q : AllQuantities) {
        const SensorRecord* s = SensorFor(q);
        // Sensors already stale are skipped, as their moment lies in the past and a wait for it
        // would end at once. With sensors heard at 10 and 150 and now 200, the result is 330.
        if (s != nullptr && s->heardAt + StaleSeconds >= now)
            next = std::min(next, s->heardAt + StaleSeconds);
    }
    return next;
}

std::vector<std::string> SensorStation::StatusLines(double now) const {
    // One line per sensor, with the quantities it stands for.
    std::map<std::string, std::string> quantities;  // by the sensor's description
    std::map<std::string, const SensorRecord*> records;
    // Keeps the lines in the order of AllQuantities; the maps alone would sort them by name.
    std::vector<std::string> order;
    for (Quantity q : AllQuantities) {
        const std::optional<SensorSpec>& spec = map_.For(q);
        if (!spec) continue;
        const SensorRecord* s = SensorFor(q);
        // Quantities whose sensor is not heard yet are grouped by the text of their map line.
        const std::string name = s ? s->key.Describe() : spec->Text();
        if (!quantities.count(name)) order.push_back(name);
        std::string& list = quantities[name];
        list += (list.empty() ? "" : " ") + std::string(QuantityName(q));
        records[name] = s;
    }
    std::vector<std::string> lines;
    for (const std::string& name : order) {
        const SensorRecord* s = records[name];
        std::string line = name + " (" + quantities[name] + "): ";
        if (s == nullptr) {
            line += "not heard";
        } else {
            line += "heard " + s->heardClock;
            if (now - s->heardAt > StaleSeconds) line += " STALE";
            if (s->batteryOk) line += *s->batteryOk ? ", battery ok" : ", battery LOW";
        }
        lines.push_back(line);
    }
    return lines;
}

bool SensorStation::TakeMapChanged() {
    // Reading clears the mark, so a caller that gets true has to act on it then.
    const bool changed = mapChanged_;
    mapChanged_ = false;
    return changed;
}

}  // namespace vtl
