#include "sim/StationFixedValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>

#include "sim/SimError.h"
#include "station/StationRecordLayout.h"

namespace vtl {

namespace {

// Ties a key to its place in the record. The digit count is the field width in hex characters and
// also sets the range of numbers accepted; the member pointer says which reading a pinned number
// replaces.
struct NamedField {
    const char* name;
    int position;
    int digits;
    int WeatherReading::*reading;  // nullptr: the field only
};

namespace p = stationpos;
using R = WeatherReading;

// Set and ApplyToReading both search this table, so a new name needs just a row here. Names must
// be unique, and 2 digits mark the single-byte wind directions.
constexpr NamedField NamedFields[] = {
    {"wind", p::WindSpeed, 4, &R::windSpeed},
    {"winddir", p::WindDirection, 2, &R::windDirection},
    {"gust", p::GustSpeed, 4, &R::gustSpeed},
    {"gustdir", p::GustDirection, 2, &R::gustDirection},
    {"temp", p::OutdoorTemp, 4, &R::outdoorTemp},
    {"rain", p::RainToday, 4, nullptr},
    {"pressure", p::Pressure, 4, &R::pressure},
    {"change3h", p::PressureChange3h, 4, nullptr},
    {"indoor", p::IndoorTemp, 4, &R::indoorTemp},
    {"humidity", p::Humidity, 4, &R::humidity},
    {"humidity2", p::IndoorHumidity, 4, &R::indoorHumidity},
    {"dewpoint", p::DewPoint, 4, &R::dewPoint},
    {"clock", p::Clock, 4, nullptr},
    {"today.lowchill", p::TodayLowChill, 4, nullptr},
    {"today.lowchill.time", p::TodayLowChillTime, 4, nullptr},
    {"today.lowtemp", p::TodayLowTemp, 4, nullptr},
    {"today.lowtemp.time", p::TodayLowTempTime, 4, nullptr},
    {"today.hightemp", p::TodayHighTemp, 4, nullptr},
    {"today.hightemp.time", p::TodayHighTempTime, 4, nullptr},
    {"today.highwind", p::TodayHighWind, 4, nullptr},
    {"today.highwind.time", p::TodayHighWindTime, 4, nullptr},
    {"today.highwind.dir", p::TodayHighWindDirection, 2, nullptr},
    {"yesterday.lowtemp", p::YesterdayLowTemp, 4, nullptr},
    {"yesterday.lowtemp.time", p::YesterdayLowTempTime, 4, nullptr},
    {"yesterday.hightemp", p::YesterdayHighTemp, 4, nullptr},
    {"yesterday.hightemp.time", p::YesterdayHighTempTime, 4, nullptr},
    {"yesterday.highwind", p::YesterdayHighWind, 4, nullptr},
    {"yesterday.highwind.time", p::YesterdayHighWindTime, 4, nullptr},
    {"yesterday.highwind.dir", p::YesterdayHighWindDirection, 2, nullptr},
    {"yesterday.lowpressure", p::YesterdayLowPressure, 4, nullptr},
    {"yesterday.lowpressure.time", p::YesterdayLowPressureTime, 4, nullptr},
    {"yesterday.highpressure", p::YesterdayHighPressure, 4, nullptr},
    {"yesterday.highpressure.time", p::YesterdayHighPressureTime, 4, nullptr},
    {"yesterday.rain", p::YesterdayRain, 4, nullptr},
    {"alltime.lowtemp", p::AllTimeLowTemp, 4, nullptr},
    {"alltime.lowtemp.date", p::AllTimeLowTempDate, 4, nullptr},
    {"alltime.lowtemp.time", p::AllTimeLowTempTime, 4, nullptr},
    {"alltime.hightemp", p::AllTimeHighTemp, 4, nullptr},
    {"alltime.hightemp.date", p::AllTimeHighTempDate, 4, nullptr},
    {"alltime.hightemp.time", p::AllTimeHighTempTime, 4, nullptr},
    {"alltime.highwind", p::AllTimeHighWind, 4, nullptr},
    {"alltime.highwind.date", p::AllTimeHighWindDate, 4, nullptr},
    {"alltime.highwind.time", p::AllTimeHighWindTime, 4, nullptr},
    {"alltime.highwind.dir", p::AllTimeHighWindDirection, 2, nullptr},
    {"alltime.lowpressure", p::AllTimeLowPressure, 4, nullptr},
    {"alltime.lowpressure.date", p::AllTimeLowPressureDate, 4, nullptr},
    {"alltime.lowpressure.time", p::AllTimeLowPressureTime, 4, nullptr},
    {"alltime.highpressure", p::AllTimeHighPressure, 4, nullptr},
    {"alltime.highpressure.date", p::AllTimeHighPressureDate, 4, nullptr},
    {"alltime.highpressure.time", p::AllTimeHighPressureTime, 4, nullptr},
    {"alltime.rain", p::AllTimeRain, 4, nullptr},
    {"alltime.rain.date", p::AllTimeRainDate, 4, nullptr},
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// An empty key is no number, so it goes on to the name lookup and fails there as unknown.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Item(std::string_view key, std::string_view value) {
    return "fixed value " + std::string(key) + "=" + std::string(value);
}

}  // namespace

// Either stores the item or throws SimError before changing anything. Spaces around key and value
// don't count.
void StationFixedValues::Set(std::string_view rawKey, std::string_view rawValue) {
    std::string_view key = Trim(rawKey);
    std::string_view value = Trim(rawValue);

    if (AllDigits(key)) {
        int position = 0;
        // A key too large for int leaves position at 0, and the probe below gets that 0 to judge.
        std::from_chars(key.data(), key.data() + key.size(), position);
        std::string text(value);
        // The width comes from the text itself, two or four characters, since a bare position
        // names no field to take it from.
        bool valid = (text.size() == 2 || text.size() == 4) &&
                     std::all_of(text.begin(), text.end(), [](char c) {
                         return std::isxdigit(static_cast<unsigned char>(c)) || c == '-';
                     });
        if (!valid) throw SimError(Item(key, value) + ": give two or four hex digits or dashes");
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A scratch record tries the position now, so that a bad one is reported with its key and
        // value here and not later, when the record is filled.
        StationFields probe;
        try {
            probe.SetText(position, text);
        } catch (const SimError&) {
            throw SimError(Item(key, value) + ": position outside 6-453");
        }
        // No reading is set, so pinning the temperature by position changes the characters sent
        // but not the value in WeatherReading.
        fieldTexts_.push_back({position, text});
        return;
    }

    const NamedField* named = nullptr;
    for (const NamedField& f : NamedFields) {
        // The match is exact, including upper and lower case.
        if (key == f.name) named = &f;
    }
    if (named == nullptr) throw SimError(Item(key, value) + ": unknown name");

    // Either spelling works for either width, because the dashes are made from the field's own
    // digit count: "wind=--" stores "----".
    if (value == "----" || value == "--") {
        fieldTexts_.push_back(
            {named->position, std::string(static_cast<std::size_t>(named->digits), '-')});
        // Drops a number pinned earlier: after "temp=725,temp=----" the field shows dashes while
        // the reading goes back to the simulated one. Erasing a name that isn't there does
        // nothing.
        readingValues_.erase(named->name);
        return;
    }
    int number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Four digits hold 16 bits, and the range admits both the signed and the unsigned reading of
    // them, so -1 and 65535 both send FFFF.
    int low = named->digits == 2 ? 0 : -32768;
    int high = named->digits == 2 ? 255 : 65535;
    // The end check refuses trailing characters: "72.5" stops parsing at the point and is
    // rejected, not taken as 72.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
        number < low || number > high) {
        throw SimError(Item(key, value) + ": give a whole number from " + std::to_string(low) +
                       " to " + std::to_string(high) + " or ----");
    }
    char hex[8];
    // The mask cuts a negative number to its two's complement in the field width: -5 gives FFFB,
    // 725 gives 02D5, and winddir 9 gives 09. The buffer needs at most four digits and the NUL.
    std::snprintf(hex, sizeof hex, "%0*X", named->digits,
                  static_cast<unsigned>(number) & (named->digits == 2 ? 0xFFu : 0xFFFFu));
    // Appended even when the position is already pinned; the texts are replayed in the order
    // given.
    fieldTexts_.push_back({named->position, hex});
    // The map keeps the number as written, before masking, and a repeated name replaces the
    // earlier one.
    if (named->reading != nullptr) readingValues_[named->name] = number;
}

// Items take effect one by one, so those before a bad item stay pinned when it throws.
void StationFixedValues::ParseList(std::string_view list) {
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // Skips empty items, so a doubled or trailing comma does no harm.
        if (Trim(item).empty()) continue;
        // The first equals sign splits the item; a second one ends up in the value and is refused
        // there.
        std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            throw SimError("fixed value " + std::string(item) + ": no '='");
        Set(item.substr(0, equals), item.substr(equals + 1));
    }
}

void StationFixedValues::ParseFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw SimError("cannot read fixed values from " + path);
    std::string line;
    while (std::getline(file, line)) {
        // The view points into line and is good until the next getline; Set copies what it keeps.
        std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        // A line may hold several items with commas between them. A "#" further along is no
        // comment but part of the item.
        ParseList(text);
    }
}

void StationFixedValues::ApplyToReading(WeatherReading& reading) const {
    // Goes through the table and not the map, because the member pointer is found only there.
    // Readings without a pin keep their simulated values.
    for (const NamedField& f : NamedFields) {
        auto found = readingValues_.find(f.name);
        if (f.reading != nullptr && found != readingValues_.end())
            reading.*(f.reading) = found->second;
    }
}

void StationFixedValues::ApplyToFields(StationFields& fields) const {
    // Replayed in the order of the Set calls, mixing pins by name and by position.
    for (const FieldText& f : fieldTexts_) fields.SetText(f.position, f.text);
}

}  // namespace vtl
