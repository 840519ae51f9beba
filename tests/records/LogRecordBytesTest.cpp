/*
 * Pins down the bytes of the two log records, header and update, for chosen station records and
 * times. The helpers decode a record text into a reading and pass it to LogHeaderBytes or
 * LogUpdateBytes, so decoding, rounding and layout are checked together. Words are stored low byte
 * first and temperatures with 56 added. The two kinds differ where a reader must know it: headers
 * round temperatures down and mark a missing pressure with 255, 255, while updates round to the
 * nearest and use 0, 0.
 */
#include <gtest/gtest.h>

#include "LogValues.h"
#include "support/StationSamples.h"
#include "records/LogFields.h"
#include "station/RecordDecoding.h"
#include "records/LogFiles.h"
#include "support/RecordText.h"
#include "util/Error.h"

namespace vtl {
namespace {

using test::At;
using test::Ints;
using test::RecordText;
using test::SampleRecord;

// A valid time for the tests that look only at the weather values.
const LocalTime NewYear = At(1998, 1, 1, 0, 0, 0);

std::string Header(const std::string& record, const LocalTime& now) {
    return LogHeaderBytes(ReadingOfRecord(record), now);
}
std::string Update(const std::string& record, int changeMask) {
    return LogUpdateBytes(ReadingOfRecord(record), changeMask);
}

// Read in order: the mark 246; the time 96 + 256 * 84 = 21600; the date 1 + 256 * 57 = 14593; the
// constant 5; long-term rain 210 + 256 * 4 = 1234; rain today 35; gust sector and speed; both
// temperatures; pressure 172 + 256 * 11 = 2988; both humidities.
TEST(LogHeaderBytes, LaysOutEveryFieldInOrder) {
    std::string bytes = Header(SampleRecord(), At(1998, 9, 1, 12, 0, 0));
    EXPECT_EQ(Ints(bytes), (std::vector<int>{246, 96, 84, 1, 57, 5, 210, 4, 35, 0, 12, 25, 71 + 56,
                                             -1 + 56, 172, 11, 56, 54}));
}

// The time word counts units of two seconds, with halves rounded to the even number. The date word
// is (year - 1970) * 512 + (month - 1) * 32 + day: for 12-31-1997 that is 27 * 512 + 11 * 32 + 31
// = 14207. Because the month counts from zero, August 31 gives 7 * 32 + 31 = 255 and still fits
// the low byte.
TEST(LogHeaderBytes, TimeAndDateWords) {
    struct Case {
        LocalTime when;
        std::vector<int> timeAndDate;
    } cases[] = {
        {At(1997, 12, 31, 12, 0, 0), {96, 84, 127, 55}},      // 21600; 14207
        {At(1997, 12, 31, 23, 59, 59), {192, 168, 127, 55}},  // 43199.5 to even: 43200
        {At(1998, 9, 1, 0, 0, 1), {0, 0, 1, 57}},             // 0.5 to even: 0; 14593
        {At(1998, 8, 31, 0, 0, 3), {2, 0, 255, 56}},          // August stays in the low byte
        {At(1970, 1, 1, 0, 0, 0), {0, 0, 1, 0}},
        {At(2097, 12, 31, 0, 0, 0), {0, 0, 127, 255}},
    };
    for (const Case& c : cases) {
        std::vector<int> bytes = Ints(Header(RecordText(), c.when));
        // Bytes 1 to 4 are the time word and the date word.
        EXPECT_EQ(std::vector<int>(bytes.begin() + 1, bytes.begin() + 5), c.timeAndDate)
            << c.when.month << "-" << c.when.day << "-" << c.when.year << " " << c.when.hour << ":"
            << c.when.minute << ":" << c.when.second;
    }
}

// The clock's fraction of a second counts before the halving is rounded.
TEST(LogHeaderBytes, TimeWordRoundsTheSecondsWithTheirFraction) {
    struct Case {
        int second;
        double fraction;
        int timeWord;
    } cases[] = {{1, 0.0, 0}, {1, 0.5, 1}, {0, 0.9, 0}, {3, 0.0, 2}, {59, 0.999, 30}};
    // 1.0 s halves to 0.5 and goes to the even 0, but 1.5 s halves to 0.75 and gives 1. Dropping
    // the fraction first would make both 0.
    for (const Case& c : cases) {
        LocalTime when = At(1998, 1, 15, 0, 0, c.second);
        when.fraction = c.fraction;
        std::vector<int> bytes = Ints(Header(RecordText(), when));
        EXPECT_EQ(bytes[1] + 256 * bytes[2], c.timeWord) << c.second << " + " << c.fraction;
    }
    // The last moment of a day gives 43200, one more than the last regular unit; it must not wrap
    // to 0, which would be the midnight before.
    LocalTime last = At(1998, 1, 15, 23, 59, 59);
    last.fraction = 0.999;
    std::vector<int> bytes = Ints(Header(RecordText(), last));
    EXPECT_EQ(bytes[1] + 256 * bytes[2], 43200);
}

// The year has seven bits, 1970 to 2097. For 2098 the year part alone is 128 * 512 = 65536, too
// large for the word, and 1969 would make it negative. Both raise an error instead of storing a
// wrong date.
TEST(LogHeaderBytes, DateOutsideTheWordRaisesOverflow) {
    for (int year : {1969, 2098}) {
        try {
            Header(RecordText(), At(year, 1, 1, 0, 0, 0));
            ADD_FAILURE() << year;
        } catch (const VentroloError& e) {
            EXPECT_EQ(e.Code(), err::Overflow);
        }
    }
}

// Each sector is 16 steps wide around its middle, so sector 1 is 9 to 24 and sector 14 is 217 to
// 232. The next one, 233 to 248, is numbered 16, and from 249 on the circle closes at 0.
TEST(DirectionSector, FollowsTheTableWithoutFifteen) {
    struct Case {
        int byte, sector;
    } cases[] = {{0, 0},    {8, 0},    {9, 1},    {24, 1},   {25, 2},
                 {120, 7},  {121, 8},  {216, 13}, {217, 14}, {232, 14},
                 {233, 16}, {247, 16}, {248, 16}, {249, 0},  {255, 0}};
    for (const Case& c : cases) EXPECT_EQ(DirectionSector(c.byte), c.sector) << c.byte;
    // The log reader treats sector 15 as damage, so no direction byte may produce it.
    for (int x = 0; x <= 255; ++x) EXPECT_NE(DirectionSector(x), 15) << x;
}

// 248 and 249 are the two sides of the last border. Header and update must put the same sector
// number there.
TEST(LogHeaderBytes, GustSectorOfTheLastDirections) {
    for (auto [direction, sector] : {std::pair{248, 16}, std::pair{249, 0}}) {
        std::string record = RecordText().Byte(stationpos::GustDirection, direction);
        EXPECT_EQ(Ints(Header(record, NewYear))[10], sector);
        EXPECT_EQ(Ints(Update(record, logbit::GustSector)),
                  (std::vector<int>{logbit::GustSector, sector}));
    }
}

TEST(LogHeaderBytes, MissingValuesAreMarked) {
    std::string record = SampleRecord()
                             .Chars(stationpos::Pressure, "----")
                             .Chars(stationpos::Humidity, "----")
                             .Chars(stationpos::IndoorHumidity, "----");
    // Bytes 14 and 15 are the pressure word, 16 and 17 the two humidities.
    std::vector<int> bytes = Ints(Header(record, NewYear));
    EXPECT_EQ(std::vector<int>(bytes.begin() + 14, bytes.end()),
              (std::vector<int>{255, 255, 255, 255}));
    // A pressure word below 100 is no pressure either.
    record = SampleRecord().Field(stationpos::Pressure, 336);  // 99.2 -> 99
    bytes = Ints(Header(record, NewYear));
    EXPECT_EQ(bytes[14], 255);
    EXPECT_EQ(bytes[15], 255);
    record = SampleRecord().Field(stationpos::Pressure, 337);  // 99.5 -> 100
    bytes = Ints(Header(record, NewYear));
    // 100 is the lowest pressure word that is kept: 100 in the low byte, 0 in the high one.
    EXPECT_EQ(bytes[14] + 256 * bytes[15], 100);
}

// Out-of-range readings are clamped to the nearest value the byte holds; 255 stays the mark of
// a missing humidity.
TEST(LogRecordBytes, ValuesOutsideAByteAreClamped) {
    // Where the value sits: its header offset, and its group bit and index in an update record.
    struct Place {
        int position, headerOffset, updateBit, updateIndex;
    };
    // The update index counts from the mask byte at 0, so the first value of a group written alone
    // is at 1 and the second at 2.
    const Place outdoor{stationpos::OutdoorTemp, 12, logbit::Temperatures, 1};
    const Place indoor{stationpos::IndoorTemp, 13, logbit::Temperatures, 2};
    const Place gust{stationpos::GustSpeed, 11, logbit::Gust, 1};
    const Place humidity{stationpos::Humidity, 16, logbit::Humidities, 1};
    // `raw` is in tenths, as the station sends it. With 56 added, a byte holds temperatures from
    // -56 to 199 F. Humidity stops at 254, one below its mark for a missing value.
    struct Case {
        const char* what;
        Place place;
        int raw, headerByte, updateByte;
    } cases[] = {
        {"outdoor 250 F", outdoor, 2500, 255, 255},
        {"outdoor 199.6 F", outdoor, 1996, 255, 255},  // 199 down, 200 to the nearest
        {"outdoor -70 F", outdoor, -700, 0, 0},
        {"outdoor -56.4 F", outdoor, -564, 0, 0},  // -57 down is clamped, -56 fits
        {"indoor 300 F", indoor, 3000, 255, 255},
        {"gust 300 km/h", gust, 3000, 255, 255},
        {"gust -1 km/h", gust, -10, 0, 0},
        {"humidity 260 %", humidity, 2600, 254, 254},
        {"humidity -5 %", humidity, -50, 0, 0},
    };
    // Each reading goes through both record kinds, since they round differently before the
    // clamping: 199.6 F is 199 + 56 = 255 in a header, but 200 + 56 = 256 in an update and has to
    // be cut back.
    for (const Case& c : cases) {
        std::string record = RecordText().Field(c.place.position, c.raw);
        std::vector<int> header = Ints(Header(record, NewYear));
        EXPECT_EQ(header[c.place.headerOffset], c.headerByte) << c.what;
        std::vector<int> update = Ints(Update(record, c.place.updateBit));
        EXPECT_EQ(update[c.place.updateIndex], c.updateByte) << c.what;
    }
}

// The mask byte comes first, then only the groups it names, in a fixed order: sector, gust,
// temperatures, rain, pressure, humidities. With all of them the record has 11 bytes. The
// temperatures read 72 and 0 here, where the header of the same record has 71 and -1.
TEST(LogUpdateBytes, GroupsFollowTheMaskInOrder) {
    std::string record = SampleRecord();
    EXPECT_EQ(Ints(Update(record, 0)), (std::vector<int>{0}));
    EXPECT_EQ(Ints(Update(record, logbit::Rain)), (std::vector<int>{8, 35, 0}));
    EXPECT_EQ(Ints(Update(record, logbit::All)),
              (std::vector<int>{126, 12, 25, 72 + 56, 0 + 56, 35, 0, 172, 11, 56, 54}));
    EXPECT_EQ(Ints(Update(record, logbit::Temperatures | logbit::Humidities)),
              (std::vector<int>{18, 128, 56, 56, 54}));
}

// A negative pressure is treated like a missing one and not stored as a word.
TEST(LogUpdateBytes, MissingPressureIsZeroZero) {
    std::string record = SampleRecord().Chars(stationpos::Pressure, "----");
    EXPECT_EQ(Ints(Update(record, logbit::Pressure)), (std::vector<int>{4, 0, 0}));
    record = SampleRecord().Field(stationpos::Pressure, -100);
    EXPECT_EQ(Ints(Update(record, logbit::Pressure)), (std::vector<int>{4, 0, 0}));
}

TEST(LogUpdateBytes, UnknownMaskBitsAreNotWritten) {
    // Bit 1 and 128 have no group: a mask carrying them would make 246 or an unreadable record.
    EXPECT_EQ(Ints(Update(SampleRecord(), 246)),
              Ints(Update(SampleRecord(), 246 & logbit::All)));
    // The record is still written after its only bit is dropped, as an update with nothing
    // changed.
    EXPECT_EQ(Ints(Update(SampleRecord(), 1)), (std::vector<int>{0}));
}

// 0xFFFE must come out as the bytes FE FF, that is 65534, and not as -2 or clamped to zero like
// the negative readings above. In the header the long-term count at bytes 6 and 7 stands before
// today's at 8 and 9.
TEST(LogRecordBytes, RainCountsAreUnsignedWords) {
    std::string record =
        RecordText().Field(stationpos::RainToday, 0xFFFE).Field(stationpos::AllTimeRain, 0x8001);
    std::vector<int> header = Ints(Header(record, NewYear));
    EXPECT_EQ(std::vector<int>(header.begin() + 6, header.begin() + 10),
              (std::vector<int>{0x01, 0x80, 0xFE, 0xFF}));
    EXPECT_EQ(Ints(Update(record, logbit::Rain)), (std::vector<int>{8, 0xFE, 0xFF}));
}

}  // namespace
}  // namespace vtl
