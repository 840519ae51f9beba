// The complete record: its framing, fixed values that decode back, and missing sensors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "sim/SimError.h"
#include "station/StationRecordLayout.h"
#include "tests/sim/SimTestSupport.h"

namespace vtl {
namespace {

using namespace test;
namespace p = stationpos;

// Builds single records and reads their fields back, to check that what was asked for stands at
// the right position in the right form. RecordWith is the common path: it parses a list of fixed
// values, adds faults, sends one record at a set time and returns it framed as the program sees
// it. FieldValue then decodes a field as a number and FieldText takes its raw characters, which is
// the way to see dashes. The last test stays with the parser and checks the input it must refuse.
class StationRecordTest : public ::testing::Test {
protected:
    void SetUp() override { UseUtc(); }

    // An empty list pins nothing. Each call has its own simulator with the same seed, so records
    // differ only by what the arguments change.
    std::string RecordWith(const std::string& fixed, StationFaultOptions faults = {}) {
        StationSimOptions options = Seeded(3);
        options.fixed.ParseList(fixed);
        options.faults = faults;
        StationSimulator station(std::move(options), {0.0, Wall(2024, 3, 15, 14, 30)});
        return Framed(station.NextTransmission(Wall(2024, 3, 15, 14, 30)));
    }
};

TEST_F(StationRecordTest, RecordIs454CharactersAsTheProgramFramesIt) {
    StationSimulator station(Seeded(1), {0.0, Wall(2024, 3, 15, 14, 30)});
    std::string line = station.NextTransmission(Wall(2024, 3, 15, 14, 30));
    // Fatal on purpose: substr(452) below would throw on a line shorter than that.
    ASSERT_EQ(line.size(), 454u);
    EXPECT_EQ(line.substr(0, 4), "&CR&");
    EXPECT_EQ(line.substr(452), "\r\n");

    // The program keeps the LF of the previous line and reads up to and including the CR.
    std::string asGathered = "\n" + line.substr(0, 453);
    EXPECT_EQ(asGathered.size(), 454u);
    EXPECT_EQ(asGathered.substr(1, 2), "&C");
    // Five characters stand before the fields, the LF and the header &CR&. The remaining 448 are
    // 112 groups of four digits.
    std::string fields = Framed(line).substr(5);
    ASSERT_EQ(fields.size(), 448u);
    EXPECT_TRUE(std::all_of(fields.begin(), fields.end(), [](char c) {
        // The cast is needed because isdigit is undefined for a negative char. Lower-case hex
        // digits do not count as valid.
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
    })) << fields;
}

TEST_F(StationRecordTest, FixedValuesDecodeBackAtTheirPositions) {
    // digits is the width of the field in hex characters. Four digits decode as a signed number,
    // as temp=-100 shows, while two are a plain byte from 0 to 255, as in gustdir=248.
    struct Case {
        const char* fixed;
        int position;
        int digits;
        int expected;
    } cases[] = {
        {"wind=100", p::WindSpeed, 4, 100},
        {"winddir=9", p::WindDirection, 2, 9},
        {"gust=250", p::GustSpeed, 4, 250},
        {"gustdir=248", p::GustDirection, 2, 248},
        {"temp=725", p::OutdoorTemp, 4, 725},
        {"temp=-100", p::OutdoorTemp, 4, -100},
        {"rain=37", p::RainToday, 4, 37},
        {"pressure=10118", p::Pressure, 4, 10118},
        {"change3h=-10", p::PressureChange3h, 4, -10},
        {"indoor=713", p::IndoorTemp, 4, 713},
        {"humidity=456", p::Humidity, 4, 456},
        {"humidity2=388", p::IndoorHumidity, 4, 388},
        {"dewpoint=512", p::DewPoint, 4, 512},
        {"clock=1439", p::Clock, 4, 1439},
        {"today.lowchill=-35", p::TodayLowChill, 4, -35},
        {"today.lowtemp.time=65", p::TodayLowTempTime, 4, 65},
        {"today.hightemp=853", p::TodayHighTemp, 4, 853},
        {"today.highwind=900", p::TodayHighWind, 4, 900},
        {"today.highwind.dir=200", p::TodayHighWindDirection, 2, 200},
        {"yesterday.hightemp=799", p::YesterdayHighTemp, 4, 799},
        {"yesterday.lowpressure=9950", p::YesterdayLowPressure, 4, 9950},
        {"yesterday.highwind.dir=17", p::YesterdayHighWindDirection, 2, 17},
        {"yesterday.rain=125", p::YesterdayRain, 4, 125},
        {"alltime.lowtemp.date=-1", p::AllTimeLowTempDate, 4, -1},
        {"alltime.hightemp=1043", p::AllTimeHighTemp, 4, 1043},
        {"alltime.highwind.dir=255", p::AllTimeHighWindDirection, 2, 255},
        {"alltime.highpressure.time=750", p::AllTimeHighPressureTime, 4, 750},
        {"alltime.rain=4321", p::AllTimeRain, 4, 4321},
        {"alltime.rain.date=59", p::AllTimeRainDate, 4, 59},
    };
    for (const Case& c : cases) {
        // Every row gets a new record, so a value pinned in one row cannot hide an error in the
        // next.
        EXPECT_EQ(FieldValue(RecordWith(c.fixed), c.position, c.digits), c.expected) << c.fixed;
    }
}

TEST_F(StationRecordTest, DirectionsShareTheirFieldWithoutDisturbingTheOtherByte) {
    std::string record = RecordWith("yesterday.highwind.dir=171,today.highwind.dir=205,winddir=9");
    // Yesterday's direction is the upper byte and today's the lower: 171 is AB and 205 is CD.
    // Writing either one must keep the other.
    EXPECT_EQ(FieldText(record, 446), "ABCD");
    // Here the direction is the lower byte, and the upper one stays 00.
    EXPECT_EQ(FieldText(record, 10), "0009");
}

TEST_F(StationRecordTest, PositionKeysPutRawCharactersAnywhereInTheFields) {
    // A number as key means a position, and the text after it goes in as characters, not as a
    // value to encode. Keys need no order, and lower-case digits are raised. Positions count from
    // 1, so two characters at 452 fill the last places of the 453.
    std::string record = RecordWith("70=05A0,66=beef,452=--");
    EXPECT_EQ(FieldText(record, 70), "05A0");
    EXPECT_EQ(FieldText(record, 66), "BEEF");
    EXPECT_EQ(FieldText(record, 452, 2), "--");
}

TEST_F(StationRecordTest, PinnedReadingsKeepTheDerivedValuesConsistent) {
    std::string record = RecordWith("temp=725,humidity=500,wind=300");
    // With the temperature pinned, the day has seen no other reading, so its high and low must
    // both equal it.
    EXPECT_EQ(FieldValue(record, p::TodayHighTemp), 725);
    EXPECT_EQ(FieldValue(record, p::TodayLowTemp), 725);
    EXPECT_EQ(FieldValue(record, p::DewPoint), 528);  // 72.5 F at 50 % gives 52.8 F
    // Only a lower bound, since the gust is not pinned: it may be anything from the wind speed
    // upwards.
    EXPECT_GE(FieldValue(record, p::GustSpeed), 300);
    EXPECT_GE(FieldValue(record, p::TodayHighWind), 300);
}

TEST_F(StationRecordTest, MissingSensorsSendDashes) {
    StationFaultOptions noPressure;
    noPressure.noPressure = true;
    std::string record = RecordWith("", noPressure);
    // A missing sensor blanks more than its current reading: the change, the highs and lows of
    // other periods and even the date of a low go with it.
    for (int position :
         {p::Pressure, p::PressureChange3h, p::YesterdayLowPressure, p::AllTimeLowPressureDate,
          p::YesterdayHighPressure, p::AllTimeHighPressure}) {
        EXPECT_EQ(FieldText(record, position), "----") << position;
    }
    EXPECT_NE(FieldText(record, p::Humidity), "----");

    StationFaultOptions noHumidity;
    noHumidity.noHumidity = true;
    record = RecordWith("", noHumidity);
    EXPECT_EQ(FieldText(record, p::Humidity), "----");
    // The dew point is worked out from the humidity, so it cannot be sent without it.
    EXPECT_EQ(FieldText(record, p::DewPoint), "----");
    EXPECT_NE(FieldText(record, p::Pressure), "----");

    // Dashes given as a fixed value have the same effect as the fault, for one field at a time.
    record = RecordWith("pressure=----,humidity=----");
    EXPECT_EQ(FieldText(record, p::Pressure), "----");
    EXPECT_EQ(FieldText(record, p::Humidity), "----");
    EXPECT_EQ(record.size(), 453u);  // the program's record length, without the CR
}

TEST_F(StationRecordTest, BadFixedValuesAreRefusedWithTheirName) {
    // In order: no equals sign, no value, a fraction, a number beyond 16 bits, two outside a byte,
    // an unknown name, a position before the first field, four characters running past the end,
    // five characters for a field of four, and letters that are not hex.
    for (const char* bad : {"temp", "temp=", "temp=72.5", "temp=70000", "winddir=256", "winddir=-1",
                            "nosuch=1", "5=0000", "452=0000", "70=12345", "70=XYZW"}) {
        StationFixedValues fixed;
        try {
            fixed.ParseList(bad);
            // Reached only if nothing was thrown; it records the failure and lets the loop go on
            // to the other inputs.
            ADD_FAILURE() << bad << " was taken";
        } catch (const SimError& e) {
            // For "temp" find gives npos, and substr then takes the whole text as the key.
            std::string key = std::string(bad).substr(0, std::string(bad).find('='));
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vtl
