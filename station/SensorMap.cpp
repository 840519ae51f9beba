/*
 * Reads the sensor file into a SensorMap and writes the commented form that records the program's
 * own choices. ParseSensorMap takes the text line by line, drops comments, splits each mapping
 * into quantity and sensor, and fills one slot per quantity; a bad line adds a refusal and the
 * rest are still read. ChosenSensorsText goes the other way through SensorSpec::Text. Since each
 * line it writes is commented, parsing its output gives an empty map with `fromFile` false.
 */
#include "station/SensorMap.h"


namespace vtl {

namespace {

// Also the mark by which IsChosenSensorsText knows such a file, so files already written are no
// longer recognised if this text changes.
constexpr const char* ChosenHeader = "# SENSORS.VTL written by Ventrolo with the sensors it chose.";
constexpr const char* Rule = "expected 'QUANTITY = MODEL[/ID[/CHANNEL]]'";

std::string Trim(const std::string& text) {
    // The carriage return is included so that lines ending in CR LF read the same as those ending
    // in LF.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The name must match exactly, in lower case.
std::optional<Quantity> QuantityNamed(const std::string& name) {
    for (Quantity q : AllQuantities)
        if (name == QuantityName(q)) return q;
    return std::nullopt;
}

// Also refuses spaces inside a part. Bytes from 0x80 up fail whether char is signed (negative, so
// below the space) or unsigned (above 0x7f).
bool Printable(const std::string& text) {
    for (char c : text)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

// Returns at least one part, even for empty text, so the caller may read parts[0] unchecked. Empty
// parts are kept: "A//B" gives three, and the empty middle one gets the line refused.
std::vector<std::string> SplitSlashes(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = text.find('/', from);
        parts.push_back(Trim(text.substr(from, slash == std::string::npos ? std::string::npos
                                                                          : slash - from)));
        if (slash == std::string::npos) return parts;
        from = slash + 1;
    }
}

}  // namespace

const char* QuantityName(Quantity quantity) {
    switch (quantity) {
        case Quantity::Outdoor: return "outdoor";
        case Quantity::Wind: return "wind";
        case Quantity::Rain: return "rain";
        case Quantity::Pressure: return "pressure";
        case Quantity::Indoor: return "indoor";
    }
    return "";
}

bool HasQuantity(const SensorValues& v, Quantity quantity) {
    switch (quantity) {
        case Quantity::Outdoor: return v.temperatureC || v.humidityPercent;
        case Quantity::Wind: return v.windAvgMs || v.windMaxMs || v.windDirDeg;
        case Quantity::Rain: return v.rainMm.has_value();
        case Quantity::Pressure: return v.pressureHpa.has_value();
        // Only a sensor that also reads the pressure is indoors by its nature; any other
        // indoor thermometer must be named in the file.
        case Quantity::Indoor: return v.temperatureC && v.pressureHpa;
    }
    return false;
}

std::string SensorSpec::Text() const {
    std::string text = model;
    if (!id.empty() || !channel.empty()) text += "/" + (id.empty() ? std::string("*") : id);
    if (!channel.empty()) text += "/" + channel;
    return text;
}

SensorMapResult ParseSensorMap(const std::string& text) {
    SensorMapResult result;
    int lineNumber = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in refusals match the
        // file as an editor shows it.
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        line = Trim(line);
        if (line.empty()) continue;

        const std::string where = "SENSORS.VTL line " + std::to_string(lineNumber) + ": ";
        auto refuse = [&](const std::string& why) { result.refusals.push_back(where + why); };
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            refuse(Rule);
            continue;
        }
        const std::string name = Trim(line.substr(0, equals));
        const std::optional<Quantity> quantity = QuantityNamed(name);
        if (!quantity) {
            refuse("'" + name + "' is no quantity (outdoor, wind, rain, pressure, indoor)");
            continue;
        }
        const std::vector<std::string> parts = SplitSlashes(Trim(line.substr(equals + 1)));
        // The model must be named: "*" is accepted only for the id and the channel.
        bool valid = parts.size() <= 3 && !parts[0].empty() && parts[0] != "*";
        for (const std::string& part : parts) valid = valid && !part.empty() && Printable(part);
        if (!valid) {
            refuse(Rule);
            continue;
        }
        // A reference into the map, so the assignment below fills it. The first valid line for a
        // quantity stands, and a later one is refused with the earlier line's number.
        std::optional<SensorSpec>& slot = result.map.For(*quantity);
        if (slot) {
            refuse(name + " is given twice (line " + std::to_string(slot->line) + ")");
            continue;
        }
        SensorSpec spec;
        spec.model = parts[0];
        // A "*" is left as the empty string, which SensorSpec::Matches takes as any.
        if (parts.size() > 1 && parts[1] != "*") spec.id = parts[1];
        if (parts.size() > 2 && parts[2] != "*") spec.channel = parts[2];
        spec.line = lineNumber;
        slot = spec;
        // Set only by an accepted line: a file whose mappings were all refused still leaves the
        // choice to the program.
        result.map.fromFile = true;
    }
    return result;
}

std::string ChosenSensorsText(const SensorMap& map) {
    std::string text = std::string(ChosenHeader) +
                       "\n# Remove the '#' of a line to keep that sensor (MODEL/ID/CHANNEL, '*' any "
                       "id);\n# once a line is active the program chooses nothing itself.\n";
    for (Quantity q : AllQuantities) {
        const std::optional<SensorSpec>& spec = map.For(q);
        text += "# " + std::string(QuantityName(q)) + " = " +
                (spec ? spec->Text() : std::string("(none heard)")) + "\n";
    }
    return text;
}

// Compares only the start of the text, so a file with lines activated since still matches;
// `fromFile` from ParseSensorMap tells whether any are active.
bool IsChosenSensorsText(const std::string& text) { return text.rfind(ChosenHeader, 0) == 0; }

}  // namespace vtl
