// The heard-weather formats read on their own: which format an information field gets, the
// fields of each, the compass names, and the pressure and humidity rules.
#include <gtest/gtest.h>

#include <vector>

#include "aprs/TncLineValue.h"
#include "aprs/WxReport.h"

namespace vtl::test {
namespace {

const std::string Clock = "211530";

std::optional<WxReport> ReadLine(const std::string& line) {
    const TncLineValue value = ParseTncLine(line);
    if (value.kind != TncLineKind::MonitoredPacket) return std::nullopt;
    return ReadWxReport(value.packet.information, Clock);
}

WxReport Read(const std::string& line) {
    std::optional<WxReport> report = ReadLine(line);
    EXPECT_TRUE(report.has_value()) << line;
    return report.value_or(WxReport{});
}

WxReport Settled(const std::string& line) { return Read(line); }

TEST(WxFormatTest, OwnPositionReportGivesEveryField) {
    const std::string line =
        "W1AAA>APRS,WIDE:/211530/3150.12N/10212.34W_090/005/T072R000p012b0132h45g008_VnQ7 ";
    WxReport report = Settled(line);
    EXPECT_EQ(report.time, "211530");
    EXPECT_FALSE(report.guardAtOnce);
    EXPECT_EQ(report.Direction, " E ");
    EXPECT_EQ(report.Wind, "005");  // the sustained wind and the gust stay apart
    EXPECT_EQ(report.Gust, "008");
    EXPECT_EQ(report.Temp, "072");
    EXPECT_EQ(report.RainHour, "000");
    EXPECT_EQ(report.Rain, "012");
    EXPECT_FLOAT_EQ(report.PressureInHg, static_cast<float>(10132 / 338.639));
    EXPECT_EQ(report.Humidity, "45");
    EXPECT_EQ(report.Inside, "9999");
}

TEST(WxFormatTest, PositionReportNeedsItsFixedPlaces) {
    const std::string head = "W1AAA>APRS:";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/211530/3150.12N/10212.34W_090/005t072\r", true},
        {"/211530/3150.12S/10212.34E_090/005t072\r", true},   // south and east
        {"@101317z6024.78N/02503.97E_156/001g005t038\r", true},  // an APRS timestamp
        {"/211530/3150.12X/10212.34W_090/005t072\r", false},
        {"/211530/3150.12N/10212.34Q_090/005t072\r", false},
        {"/211530/3150.12N/10212.34W/090/005t072\r", false},
        {"/211530/3150.12N/10212.34W_.../...t072\r", true},  // wind not known
        {"/211530/3150.12N/10212.34W_09\r", false},
        {"/211530/3150.12N/10212.34W_ nice day\r", false},   // the symbol without weather
        {"=6030.35N/02443.91E_150/002g004t039\r", true},  // no time stamp
        {"!6030.35N/02443.91E_g004t039\r", true},         // no wind either
        {"=6030.35N/02443.91E-150/002g004t039\r", false},  // a house, not a weather station
        {"@011444z/:JF!T/W-_e!bg001t054r000\r", true},     // compressed
        {"!/:JF!T/W-_e!bg001t054r000\r", true},
        {"_10090556c220s004g005t077\r", true},             // positionless
        {"_1009055c220s004g005t077\r", false},
        {":N0CALL   :/211530/3150.12N/10212.34W_090/005t072\r", false},  // a message
        {">/211530/3150.12N/10212.34W_090/005t072\r", false},             // a status
    };
    for (const auto& [info, taken] : cases)
        EXPECT_EQ(ReadLine(head + info).has_value(), taken) << info;
    EXPECT_FALSE(ReadLine("W1AAA>APRS no colon").has_value());
}

TEST(WxFormatTest, PositionReportFieldsWithoutTheirLettersAreMissing) {
    WxReport report = Settled("W1AAA>APRS:/211530/3150.12N/10212.34W_270/012\r");
    EXPECT_EQ(report.Direction, " W ");
    EXPECT_EQ(report.Wind, "012");
    EXPECT_EQ(report.Gust, "...");
    EXPECT_EQ(report.Temp, "...");
    EXPECT_EQ(report.Rain, "...");
    EXPECT_EQ(report.Pressure, "...");
    EXPECT_EQ(report.Humidity, "..");
    // Capital letters count as well, and the first of either case is taken.
    report = Read("W1AAA>APRS:/211530/3150.12N/10212.34W_270/012T051t099P007r003\r");
    EXPECT_EQ(report.Temp, "051");
    EXPECT_EQ(report.Rain, "007");
    EXPECT_EQ(report.RainHour, "003");
}

// The fields by their place in the record: peak wind, its direction, temperature, long-term
// rain, pressure, three of trend and calibration, humidity, date, time, today's rain and the
// one-minute wind; a short record lacks the last two.
TEST(WxFormatTest, UltwRecordReadsItsHexFields) {
    const std::string line =
        "WC4PEM-14>APN391,WIDE2-1,qAo,K2KZ-3:$ULTW0053002D028D02FA2813000D87BD000103E8\r";
    WxReport report = Settled(line);
    EXPECT_EQ(report.time, Clock);
    EXPECT_TRUE(report.guardAtOnce);
    EXPECT_EQ(report.Direction, "ENE");  // 0x2D of 256 parts: 63 degrees
    EXPECT_EQ(report.Gust, " 5");        // the peak, 8.3 km/h
    EXPECT_EQ(report.Wind, "...");       // no one-minute average in a short record
    EXPECT_EQ(report.Temp, " 65.3");
    EXPECT_EQ(report.Rain, "...");       // nor today's rain
    EXPECT_EQ(report.RainHour, "...");
    EXPECT_EQ(report.PressureOk, 1);     // 1025.9 millibars
    EXPECT_FLOAT_EQ(report.PressureInHg, static_cast<float>(1025.9 / 33.8639));
    EXPECT_EQ(report.HumidityOk, 1);     // 0x03E8: 100.0 %
    EXPECT_EQ(report.Humidity, " 100");
    report = Settled(line.substr(0, line.size() - 1) + "0157034300100036\r");
    EXPECT_EQ(report.Rain, " 16");
    EXPECT_EQ(report.Wind, " 3");  // 5.4 km/h
    report = Settled("N0CALL>APRS:$ULTW00000000028D02FA281300000000000103FF\r");
    EXPECT_EQ(report.HumidityOk, 0);  // 102.3 % cannot be
    EXPECT_EQ(report.Humidity, "..");
}

TEST(WxFormatTest, HexRecordNamesTheDirectionAndHasTheInsideTemperature) {
    const std::string line =
        "MB7DS>APRS,TCPIP*,qAC,APRSUK2:!!00000066013D000028710166--------0158053201200210\r";
    WxReport report = Settled(line);
    EXPECT_TRUE(report.guardAtOnce);
    // The station's byte 0x66 (102 of 256 for the circle, about 143 degrees) by its own rule.
    EXPECT_EQ(report.Direction, " SE");
    EXPECT_EQ(report.Temp, " 31.7");
    EXPECT_FLOAT_EQ(report.PressureInHg, static_cast<float>(1035.3 / 33.8639));
    EXPECT_EQ(report.Inside, " 35.8");
    EXPECT_EQ(report.Humidity, "..");  // "----" reads 0
    // A plausible humidity in its place is kept.
    report = Settled("N0CALL>APRS:!!000000660320000028710166020D\r");
    EXPECT_EQ(report.HumidityOk, 1);
    EXPECT_EQ(report.Humidity, " 52.5");
}

// Field 1 is the peak of five minutes, field 4 the rain since the station was reset; the
// wind is field 12 (the one-minute average) and today's rain field 11, when the record has
// them. Without field 12 the peak stands for the wind; without field 11 the rain is unknown.
TEST(WxFormatTest, HexRecordWindAndRainFromTheirOwnFields) {
    const std::string head = "MB7DS>APRS:!!00FA0066013D0BB828710166----";  // peak 25 km/h
    const struct {
        std::string tail;  // fields 8 to 12
        std::string wind, gust, rain;
    } cases[] = {
        {"----0158053201200210", " 33", " 16", " 288"},  // 52.8 km/h, 2.88 in
        {"----01580532000A0000", " 0", " 16", " 10"},
        {"----015805320120----", " 16", " 16", " 288"},
        {"----01580532--------", " 16", " 16", "..."},
        {"----015805320120", " 16", " 16", " 288"},  // no field 12
        {"----01580532012", " 16", " 16", "..."},    // field 11 cut short
        {"", " 16", " 16", "..."},                   // the shortest record
    };
    for (const auto& c : cases) {
        WxReport report = Read(head + c.tail + "\r");
        EXPECT_EQ(report.Wind, c.wind) << c.tail;
        EXPECT_EQ(report.Gust, c.gust) << c.tail;
        EXPECT_EQ(report.Rain, c.rain) << c.tail;
    }
}

TEST(WxFormatTest, CompactRecordFields) {
    struct Case {
        std::string g;
        std::string direction, wind, temp, rain;
    };
    const std::vector<Case> cases = {
        {"40A8000000005", " E ", "00010", " 72", "050"},  // temperature byte 80 is 72 degrees
        {"F003800000000", "NNW", "0000", " 0", "000"},
        {"Z0000000000FF", " N ", "0000", "-56", "000"},   // 2550 does not fit in three
        {"A1F4A00000009", " SW", "00031", " 18", "090"},
    };
    for (const Case& c : cases) {
        WxReport report = Settled("N0CALL>APRS:*" + c.g + "\r");
        EXPECT_FALSE(report.guardAtOnce) << c.g;
        EXPECT_EQ(report.Direction, c.direction) << c.g;
        EXPECT_EQ(report.Wind, c.wind) << c.g;
        EXPECT_EQ(report.Temp, c.temp) << c.g;
        EXPECT_EQ(report.RainHour, "000") << c.g;
        EXPECT_EQ(report.Rain, c.rain) << c.g;
        EXPECT_EQ(report.Pressure, "...") << c.g;
        EXPECT_EQ(report.Humidity, "..") << c.g;
    }
    EXPECT_FALSE(ReadLine("N0CALL>APRS:*40A80000000\r").has_value());  // 12 after
    // The text after "h" is the humidity when it is digits, else the humidity is missing.
    const std::pair<std::string, std::string> humidities[] = {
        {"40A80000h45b0", "45"}, {"40A8000h098000", "098"}, {"40A800000h\x1b]2", ".."},
        {"40A80000000h\x9b", ".."}, {"40A800000000h", ".."},
    };
    for (const auto& [g, humidity] : humidities)
        EXPECT_EQ(Settled("N0CALL>APRS:*" + g + "\r").Humidity, humidity) << g;
}

// Tenths read from hex are single reals: 0x2D9 is 72.9, not the sixteen digits of a double.
TEST(WxFormatTest, TenthsFromHexKeepTheirColumns) {
    EXPECT_EQ(HexTenthsText("02D9"), " 72.9");
    EXPECT_EQ(HexTenthsText("001E"), " 3");
    EXPECT_EQ(HexTenthsText("FFFF"), "-.1");  // a 16-bit value: -1 tenth
    EXPECT_EQ(Read("N0CALL>APRS:!!0000000002D9000000000000").Temp, " 72.9");
    EXPECT_EQ(Read("N0CALL>APRS:$ULTW0000000002D9").Temp, " 72.9");
}

TEST(WxFormatTest, DataTypeDecidesTheFormat) {
    // The first character of the information field, not a marker anywhere in the line; the
    // format it names may still refuse the field.
    EXPECT_EQ(Read("N0CALL>APRS:*0000000000000 $ULTW00B4").Wind, "0000");
    EXPECT_EQ(Read("N0CALL>APRS:!!0000005A:*0000000000000").Direction, " SE");
    EXPECT_FALSE(ReadLine("N0CALL>APRS:*short 12345\r"));
    EXPECT_FALSE(ReadLine("N0CALL>APRS::W1AAA    :$ULTW0000002D028D{1\r"));
    EXPECT_FALSE(ReadLine("N0CALL>APRS:>see :!!0000005A and :*0000000000000\r"));
}

TEST(WxFormatTest, CompassBounds) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, " N "},    {11, " N "},   {12, "NNE"},   {34, "NNE"},  {35, " NE"}, {57, "ENE"},
        {80, " E "},   {101, " E "},  {102, "ESE"},  {124, "ESE"}, {125, " SE"}, {147, "SSE"},
        {170, " S "},  {192, "SSW"},  {215, " SW"},  {237, "WSW"}, {259, "WSW"}, {260, " W "},
        {282, "WNW"},  {303, " NW"},  {327, "NNW"},  {348, "NNW"}, {349, " N "}, {359, " N "},
    };
    for (const auto& [degrees, name] : cases) EXPECT_EQ(DirectionName(degrees), name) << degrees;
    EXPECT_EQ(Read("W1AAA>APRS:/211530/3150.12N/10212.34W_348/005\r").Direction, "NNW");
}

TEST(WxFormatTest, PressureFromEachField) {
    const std::string head = "W1AAA>APRS:/211530/3150.12N/10212.34W_090/005";
    struct Case {
        std::string rest;
        float inches;
    };
    const std::vector<Case> cases = {
        {"t072b0132", static_cast<float>(10132 / 338.639)},
        {"t072b9980", static_cast<float>(9980 / 338.639)},
        {"t072b10073", static_cast<float>(10073 / 338.639)},  // five digits: tenths
        {"t072b09860", static_cast<float>(9860 / 338.639)},
        {"t072b.....", 0},
        {"t072/B013", static_cast<float>(1013 / 33.8639)},
        {"t072/B...", 0},
        {"t072b....", 0},
        {"t072B0132", 0},  // a capital alone is not the field
    };
    for (const Case& c : cases) {
        WxReport report = Settled(head + c.rest + "\r");
        EXPECT_FLOAT_EQ(report.PressureInHg, c.inches) << c.rest;
        EXPECT_EQ(report.Pressure == "...", c.inches == 0) << c.rest;
    }
    // A raw pressure text beginning with "0" is tenths without the leading "1".
    WxReport raw;  // a raw record's field
    raw.PressureOk = 1;
    raw.Pressure = "0132";
    SettlePressure(raw, "");
    EXPECT_FLOAT_EQ(raw.PressureInHg, static_cast<float>(10132 / 338.639));
}

}  // namespace
}  // namespace vtl::test
