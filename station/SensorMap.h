// SENSORS.VTL: which sensor gives which quantity.
//
//   # comment
//   outdoor  = Fineoffset-WH65B/80      temperature and humidity
//   wind     = Fineoffset-WH65B/*       * (or no id): any id of the model
//   rain     = Acurite-5n1/839/A        MODEL[/ID[/CHANNEL]]
//   pressure = Fineoffset-WH25
//   indoor   = Fineoffset-WH25          indoor temperature
//
// A file without a single mapping line leaves every quantity to the first sensor heard that
// has it; the program then writes what it chose into the file, commented, for the user to pin.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "station/SensorMessage.h"

namespace vtl {

enum class Quantity { Outdoor, Wind, Rain, Pressure, Indoor };
inline constexpr int QuantityCount = 5;
inline constexpr std::array<Quantity, QuantityCount> AllQuantities = {
    Quantity::Outdoor, Quantity::Wind, Quantity::Rain, Quantity::Pressure, Quantity::Indoor};
const char* QuantityName(Quantity quantity);
// Whether the message carries anything of the quantity.
bool HasQuantity(const SensorValues& values, Quantity quantity);

struct SensorSpec {
    std::string model;
    std::string id;       // empty: any id
    std::string channel;  // empty: any channel
    int line = 0;         // where the file gave it; 0 chosen by the program

    bool Matches(const SensorKey& key) const {
        return key.model == model && (id.empty() || key.id == id) &&
               (channel.empty() || key.channel == channel);
    }
    bool IdPinned() const { return !id.empty(); }
    std::string Text() const;  // "MODEL/ID/CHANNEL" as a file line has it
};

struct SensorMap {
    std::array<std::optional<SensorSpec>, QuantityCount> spec;
    bool fromFile = false;  // at least one mapping line: nothing is chosen by the program

    std::optional<SensorSpec>& For(Quantity q) { return spec[static_cast<int>(q)]; }
    const std::optional<SensorSpec>& For(Quantity q) const { return spec[static_cast<int>(q)]; }
};

struct SensorMapResult {
    SensorMap map;
    std::vector<std::string> refusals;  // "SENSORS.VTL line 3: ..." one per malformed line
};

SensorMapResult ParseSensorMap(const std::string& text);
// The file the program writes for its own choices: every line commented.
std::string ChosenSensorsText(const SensorMap& map);
// True when `text` is such a file (the program may write it again).
bool IsChosenSensorsText(const std::string& text);

}  // namespace vtl
