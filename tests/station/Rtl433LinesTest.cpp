// rtl_433's JSON lines into sensors' messages and the station's reading: every recorded line of
// the shared corpus and of the Debian binary's output, hostile lines, and SENSORS.VTL.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "station/Rtl433Json.h"
#include "station/SensorMap.h"
#include "station/SensorMessage.h"
#include "station/SensorSource.h"
#include "support/RealPackets.h"

namespace vtl {
namespace {

namespace fs = std::filesystem;

// rtl_433's own output of real sensors, beside the packet corpus.
const fs::path Data = fs::path(test::RealPacketsDir()) / "rtl433";

// The same moment is passed to TakeLine and Reading, so no midnight falls between them and no day
// change disturbs today's rain.
LocalTime Noon() {
    LocalTime t;
    t.year = 2027;
    t.month = 1;
    t.day = 2;
    t.hour = 12;
    return t;
}

// The numeric fields of a line as the test reads them itself (a regex, not the parser).
std::map<std::string, double> NumbersOf(const std::string& line) {
    std::map<std::string, double> numbers;
    // A number must follow the colon directly, so a quoted value such as "22.6" is not matched and
    // counts as absent.
    static const std::regex field(R"re("([A-Za-z_0-9]+)"\s*:\s*(-?[0-9.]+))re");
    // emplace keeps the first value if a name occurs twice in a line.
    for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator();
         ++it)
        numbers.emplace((*it)[1].str(), std::stod((*it)[2].str()));
    return numbers;
}

// A line without a model gives an empty string, which the corpus test treats as a failure and the
// merge test passes over.
std::string ModelOf(const std::string& line) {
    std::smatch m;
    static const std::regex model(R"re("model"\s*:\s*"([^"]+)")re");
    return std::regex_search(line, m, model) ? m[1].str() : "";
}

// An absent value stays absent, so conversions can be chained without a check at each call.
std::optional<double> Scaled(std::optional<double> v, double factor) {
    if (v) *v *= factor;
    return v;
}

// Absence is checked as strictly as the value: a quantity that the line lacks, or that is out of
// range, must be empty in the reading and not 0.
void ExpectNear(const std::optional<int>& got, std::optional<double> want, const char* what,
                const std::string& line) {
    if (!want) {
        EXPECT_FALSE(got.has_value()) << what << " taken from a line without it: " << line;
        return;
    }
    // ASSERT leaves only this helper, so the caller still compares the other quantities of the
    // line.
    ASSERT_TRUE(got.has_value()) << what << " missing: " << line;
    // The reading holds whole numbers, so rounding to the nearest may differ by 0.5 from the exact
    // conversion; the rest is a margin for floating point.
    EXPECT_LE(std::abs(*got - *want), 0.51 + 1e-9) << what << " " << *got << " vs " << *want << ": " << line;
}

std::vector<std::string> CorpusLines() {
    std::vector<std::string> lines;
    std::vector<fs::path> files;
    // With the error code a missing directory does not throw; the function then returns no lines
    // and leaves the decision to the test.
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(Data / "jsonl", missing))
        files.push_back(entry.path());
    if (missing) return lines;
    files.push_back(Data / "y" / "expected.jsonl");
    for (const fs::path& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Each quantity maps to the line's own model, so whatever the line holds can reach the reading.
TEST(Rtl433Corpus, EveryLineReachesTheReadingInTheStationsUnitsAndNothingElse) {
    const std::vector<std::string> lines = CorpusLines();
    VTL_NEED_REAL_PACKETS(lines);
    // A corpus that has shrunk to a few lines would otherwise pass while proving little.
    ASSERT_GT(lines.size(), 100u);
    int outOfRange = 0;
    for (const std::string& line : lines) {
        const std::string model = ModelOf(line);
        ASSERT_FALSE(model.empty()) << line;
        // Model names without an id accept any id, so the line's sensor supplies all five
        // quantities whatever id it reports.
        SensorMapResult map = ParseSensorMap("outdoor = " + model + "\nwind = " + model +
                                             "\nrain = " + model + "\npressure = " + model +
                                             "\nindoor = " + model + "\n");
        ASSERT_TRUE(map.refusals.empty());
        // Each line gets a new source. A shared one would merge values from earlier lines, and a
        // second rain counter would no longer be the base of the day.
        SensorSource source(map.map);
        const SensorLineOutcome outcome = source.TakeLine(line, false, 0, Noon());
        ASSERT_TRUE(outcome.taken) << outcome.refusal << ": " << line;
        const StationReading r = source.Reading(1, Noon());
        const auto n = NumbersOf(line);

        // Conversions: degrees C to tenths of degrees F = (C x 9/5 + 32) x 10; degrees F x 10;
        // m/s x 36, km/h x 10, mph x 16.09344 to tenths of km/h; percent x 10; hPa x 10 to
        // tenths of a millibar; degrees x 256/360 to the direction byte. Out of its physical
        // range a value is not taken.
        auto field = [&](const char* name, double low, double high) {
            // Both limits are inclusive. An absent field and one out of range both come back
            // empty, but only the latter is counted.
            const auto found = n.find(name);
            if (found == n.end()) return std::optional<double>();
            if (found->second < low || found->second > high) {
                ++outOfRange;
                return std::optional<double>();
            }
            return std::optional<double>(found->second);
        };
        // The Fahrenheit limits are the Celsius ones converted: -60 C is -76 F and 70 C is 158 F.
        // If a line carries both units, a valid Celsius value replaces this one. For example, 22.6
        // C gives 726.8 tenths, and the reading holds 727.
        std::optional<double> tenthsF = Scaled(field("temperature_F", -76, 158), 10);
        if (const auto c = field("temperature_C", -60, 70)) tenthsF = (*c * 9 / 5 + 32) * 10;
        ExpectNear(r.outdoorTempTenthsF, tenthsF, "temperature", line);
        ExpectNear(r.humidityTenthsPercent, Scaled(field("humidity", 1, 100), 10), "humidity", line);
        // The units are tried in the order m/s, km/h, mph, and the first usable one wins. The
        // limits describe the same speed: 90 m/s is 324 km/h or about 201.3 mph.
        auto windOf = [&](const char* ms, const char* kmh, const char* mph) {
            std::optional<double> v = Scaled(field(ms, 0, 90), 36);
            if (!v) v = Scaled(field(kmh, 0, 324), 10);
            if (!v) v = Scaled(field(mph, 0, 201.3), 16.09344);
            return v;
        };
        ExpectNear(r.windSpeedTenthsKmh, windOf("wind_avg_m_s", "wind_avg_km_h", "wind_avg_mi_h"), "wind", line);
        ExpectNear(r.gustSpeedTenthsKmh, windOf("wind_max_m_s", "wind_max_km_h", "wind_max_mi_h"), "gust", line);
        std::optional<double> direction = field("wind_dir_deg", 0, 360);
        // The remainder brings a full circle back to north: 360 degrees would be 256, which does
        // not fit a byte, and becomes 0. 193 degrees give 137.2, so 137.
        if (direction) direction = std::fmod(std::round(*direction * 256 / 360), 256);
        ExpectNear(r.windDirectionByte, direction, "direction", line);
        ExpectNear(r.pressureTenthsMb, Scaled(field("pressure_hPa", 850, 1100), 10), "pressure", line);
        // The indoor temperature is expected to equal the outdoor one only because the map assigns
        // both quantities to the same model.
        ExpectNear(r.indoorTempTenthsF, tenthsF, "indoor temperature", line);
        // The first counter of a sensor is the base of today's rain: it is there, and 0.
        const bool rain = n.count("rain_mm") || n.count("rain_in");
        ExpectNear(r.rainTodayHundredthsIn, rain ? std::optional<double>(0) : std::nullopt, "rain", line);
        // Nothing of a line reaches what no sensor reports.
        EXPECT_FALSE(r.pressureChange3hTenthsMb.has_value());
        // The line's humidity goes to the outdoor value alone, even when its sensor is mapped to
        // indoor as well.
        EXPECT_FALSE(r.indoorHumidityTenthsPercent.has_value());
    }
    std::cout << lines.size() << " lines, " << outOfRange << " values out of range\n";
}

TEST(Rtl433Corpus, RainCountersConvertToMillimetres) {
    // rain_in x 25.4 to mm; rain_mm as it is.
    struct Case {
        const char* line;
        double mm;
    };
    const Case cases[] = {
        {R"({"model" : "Acurite-5n1", "id" : 839, "rain_in" : 0.660})", 16.764},
        {R"({"model" : "Fineoffset-WH65B", "id" : 80, "rain_mm" : 1125.982})", 1125.982},
    };
    for (const Case& c : cases) {
        const JsonLineResult json = ParseJsonLine(c.line);
        ASSERT_TRUE(json.object) << json.refusal;
        const auto message = ReadSensorMessage(*json.object);
        ASSERT_TRUE(message && message->values.rainMm);
        EXPECT_NEAR(*message->values.rainMm, c.mm, 1e-6) << c.line;
    }
}

TEST(Rtl433Lines, HostileOrMalformedLinesAreRefusedWhole) {
    // The zero byte is appended as a string of its own, because within the literal it would end
    // the text there and the rest of the line would be lost.
    const std::string nul = std::string(R"({"model" : "Fineoffset-WH25", "id" : 80, "temperature_C" : 2)") +
                            std::string(1, '\0') + "2.6}";
    const std::string nulInString = std::string(R"({"model" : "Fine)") + std::string(1, '\0') +
                                    R"(", "id" : 1, "temperature_C" : 20})";
    // Several entries hold a perfectly good temperature beside the fault, and it must not be used.
    // Nested objects and arrays are refused even where the JSON is valid. The last entry is about
    // a million opening braces, which would exhaust the stack of a parser that recursed for each
    // one.
    const std::string lines[] = {
        R"({"model" : "Fineoffset-WH25", "id" : 80, "nested" : {"temperature_C" : 22.6}})",
        R"({"model" : "Fineoffset-WH25", "codes" : ["{25}0a1b"], "temperature_C" : 22.6})",
        R"(["model", "Fineoffset-WH25"])",
        R"(rtl_433 version 22.11 branch  at 202212021307)",
        R"({"model" : "Fineoffset-WH25", "temperature_C" : 22.6)",
        R"({"model" : "Fineoffset-WH25", "temperature_C" : 22.6} trailing)",
        R"({"model" : "Fineoffset-WH25", "temperature_C" : 1e999})",
        R"({"model" : "Fineoffset-WH25", "temperature_C" : 2.})",
        R"({"model" : "Fineoffset-WH25", "temperature_C" : NaN})",
        nul,
        nulInString,
        std::string(1 << 20, '{'),
    };
    for (const std::string& line : lines) {
        // A source without a map chooses sensors itself, so a temperature that slipped through
        // would be given a sensor. The null check for Outdoor relies on this.
        SensorSource source;
        const SensorLineOutcome outcome = source.TakeLine(line, false, 0, Noon());
        EXPECT_FALSE(outcome.taken) << line.substr(0, 80);
        // The message shows only the first 80 characters, as one of the lines is a megabyte long.
        EXPECT_FALSE(outcome.refusal.empty()) << line.substr(0, 80);
        EXPECT_EQ(source.LinesRefused(), 1);
        EXPECT_EQ(source.Sensors().SensorFor(Quantity::Outdoor), nullptr);
    }
}

// An unusable value does not condemn its line: the object parses and a message results, with the
// value left out and droppedValues raised by one. The limits belong to the valid range, so -60 C,
// 100 percent and 1100 hPa are taken, while 70.1 C and 849.9 hPa are dropped. A number in quotes
// is no measurement either.
TEST(Rtl433Lines, ValuesThatAreNoMeasurementAreDroppedAndCounted) {
    struct Case {
        const char* field;
        bool taken;
    };
    const Case cases[] = {
        {R"("temperature_C" : -60.0)", true},  {R"("temperature_C" : 70.1)", false},
        {R"("temperature_F" : -80.0)", false}, {R"("temperature_C" : "22.6")", false},
        {R"("humidity" : 0)", false},          {R"("humidity" : 100)", true},
        {R"("wind_avg_m_s" : 90.5)", false},   {R"("wind_max_km_h" : 330)", false},
        {R"("pressure_hPa" : 849.9)", false},  {R"("pressure_hPa" : 1100)", true},
        {R"("rain_mm" : -1)", false},          {R"("wind_dir_deg" : 361)", false},
    };
    for (const Case& c : cases) {
        const std::string line = std::string(R"({"model" : "Test-1", "id" : 1, )") + c.field + "}";
        const JsonLineResult json = ParseJsonLine(line);
        ASSERT_TRUE(json.object) << line;
        const auto message = ReadSensorMessage(*json.object);
        ASSERT_TRUE(message);
        // The line holds a single quantity, so HasWeather tells directly whether that one was
        // kept.
        EXPECT_EQ(message->values.HasWeather(), c.taken) << line;
        EXPECT_EQ(message->droppedValues, c.taken ? 0 : 1) << line;
    }
}

TEST(Rtl433Lines, SyslogDatagramsCarryTheSameObjectAfterTheirHeader) {
    const std::string datagram =
        R"(<13>1 2027-01-02T10:00:00Z host rtl_433 - - - {"time":"2027-01-02 10:00:00","model":"Fineoffset-WH25","id":80,"temperature_C":22.6,"humidity":40,"pressure_hPa":1001.7})";
    SensorSource source;
    // The second argument announces a syslog header before the object. With false, text in front
    // of the object has the line refused, as the version line in the test of malformed lines
    // shows.
    ASSERT_TRUE(source.TakeLine(datagram, true, 0, Noon()).taken);
    const StationReading r = source.Reading(0, Noon());
    EXPECT_EQ(r.pressureTenthsMb, 10017);
    // No map was given, so the source assigned this sensor to the indoor temperature by itself:
    // 22.6 C is 72.68 F, rounded to 727 tenths.
    EXPECT_EQ(r.indoorTempTenthsF, 727);
}

// One sensor spreads its quantities over several message types. A message must update only what it
// carries and leave the rest, so the final reading combines the temperature of one type with the
// wind direction of another.
TEST(Rtl433Lines, MessageTypesOfOneSensorMerge) {
    SensorSource source(ParseSensorMap("outdoor = Acurite-Atlas\nwind = Acurite-Atlas\nrain = Acurite-Atlas\n").map);
    std::ifstream in(Data / "y" / "expected.jsonl");
    if (!in) GTEST_SKIP() << "no rtl_433 output at " << Data;
    for (std::string line; std::getline(in, line);) {
        // The file holds other sensors too; only lines of the mapped model are fed in.
        if (ModelOf(line) != "Acurite-Atlas") continue;
        ASSERT_TRUE(source.TakeLine(line, false, 0, Noon()).taken);
    }
    const StationReading r = source.Reading(0, Noon());
    EXPECT_EQ(r.outdoorTempTenthsF, 711);       // type 37, the last
    EXPECT_EQ(r.humidityTenthsPercent, 550);
    EXPECT_EQ(r.windDirectionByte, 137);        // type 6: 193 degrees
    EXPECT_EQ(r.rainTodayHundredthsIn, 0);      // type 6: the counter's base
    EXPECT_EQ(r.windSpeedTenthsKmh, 0);
}

TEST(SensorMapFile, MappingLinesAndTheirRefusals) {
    // The accepted forms include whole-line and trailing comments, blank lines and an equals sign
    // without spaces. An id of * means any id, so the wind entry is not pinned, and a quantity
    // without a line has no entry.
    const SensorMapResult good = ParseSensorMap(
        "# a Fine Offset set\n"
        "outdoor = Fineoffset-WH65B/80   # the outdoor unit\n"
        "wind=Fineoffset-WH65B/*\n"
        "\n"
        "rain = Acurite-5n1/839/A\n"
        "pressure = Fineoffset-WH25\n");
    EXPECT_TRUE(good.refusals.empty());
    EXPECT_TRUE(good.map.fromFile);
    EXPECT_EQ(good.map.For(Quantity::Outdoor)->Text(), "Fineoffset-WH65B/80");
    EXPECT_FALSE(good.map.For(Quantity::Wind)->IdPinned());
    EXPECT_EQ(good.map.For(Quantity::Rain)->channel, "A");
    EXPECT_FALSE(good.map.For(Quantity::Indoor).has_value());

    const SensorMapResult bad = ParseSensorMap(
        "outdoor Fineoffset-WH65B\n"
        "wnd = Fineoffset-WH65B\n"
        "rain = \n"
        "rain = */80\n"
        "rain = A/B/C/D\n"
        "wind = Fineoffset-WH65B\n"
        "wind = Fineoffset-WH24\n");
    const std::vector<std::string> expected = {
        "SENSORS.VTL line 1: expected 'QUANTITY = MODEL[/ID[/CHANNEL]]'",
        "SENSORS.VTL line 2: 'wnd' is no quantity (outdoor, wind, rain, pressure, indoor)",
        "SENSORS.VTL line 3: expected 'QUANTITY = MODEL[/ID[/CHANNEL]]'",
        "SENSORS.VTL line 4: expected 'QUANTITY = MODEL[/ID[/CHANNEL]]'",
        "SENSORS.VTL line 5: expected 'QUANTITY = MODEL[/ID[/CHANNEL]]'",
        "SENSORS.VTL line 7: wind is given twice (line 6)",
    };
    EXPECT_EQ(bad.refusals, expected);
}

TEST(SensorMapFile, TheProgramsChoicesAreWrittenCommentedAndReadAsNoMap) {
    SensorStation station;
    const std::string wh65 = R"({"model" : "Fineoffset-WH65B", "id" : 80, "temperature_C" : 24.7, "humidity" : 65, "wind_avg_m_s" : 1.0, "rain_mm" : 0.254})";
    const std::string wh25 = R"({"model" : "Fineoffset-WH25", "id" : 80, "temperature_C" : 22.6, "humidity" : 40, "pressure_hPa" : 1001.7})";
    // The WH25 is heard first and also reports a temperature, yet outdoor must end up with the
    // WH65B. The choice therefore cannot simply stay with the first sensor heard.
    for (const std::string& line : {wh25, wh65}) station.Take(*ReadSensorMessage(*ParseJsonLine(line).object), 0, "12:00:00");
    EXPECT_TRUE(station.TakeMapChanged());
    const std::string text = ChosenSensorsText(station.Map());
    // The leading # keeps a choice from binding: read back, the text holds no mapping and the
    // program remains free to choose. A user pins a sensor by removing it.
    EXPECT_NE(text.find("# outdoor = Fineoffset-WH65B/80\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# pressure = Fineoffset-WH25/80\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# indoor = Fineoffset-WH25/80\n"), std::string::npos) << text;
    EXPECT_TRUE(IsChosenSensorsText(text));
    EXPECT_FALSE(ParseSensorMap(text).map.fromFile);
}

}  // namespace
}  // namespace vtl
