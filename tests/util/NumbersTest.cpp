/*
 * Checks number formatting and parsing through tables of cases: pictures with # fields, plain
 * number text, reading numbers from text, rounding, temperature conversion and hex text. The
 * argument's type matters throughout, since a single is first reduced to seven significant digits
 * and a double to sixteen, and integers stay exact. Each table row becomes its own test, with the
 * value-parameterized suites taking rows through GetParam.
 */
#include "util/Numbers.h"

#include <gtest/gtest.h>

namespace vtl {
namespace {

// A real row is checked as a single and, unless marked, as a double real.
struct PictureCase {
    const char* picture;
    double value;
    const char* expected;
    // Set where the two kinds differ: 72.35 shows as 72.4 from a single but as 72.3 from a double.
    bool singleOnly = false;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// row, so it must stay in the namespace of the struct.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << "\"" << c.picture << "\" with " << c.value;
}

class RealPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(RealPictureTest, ShowsTheRoundedDecimalForm) {
    const PictureCase& c = GetParam();
    // The table holds doubles, so the cast is what selects the single overload and its seven
    // digits.
    EXPECT_EQ(FormatPicture(c.picture, static_cast<float>(c.value)), c.expected) << "single";
    if (!c.singleOnly) {
        EXPECT_EQ(FormatPicture(c.picture, c.value), c.expected) << "double";
    }
}

// Halves round away from zero: 2.5 gives 3 and -3.5 gives -4. A result wider than its field is
// shown whole behind a %, as 999.96 in ###.# becomes 1000.0, six characters for five places. A
// minus sign takes up a # place, so -0.5 in #.## drops its leading zero and gives -.50, and it
// stays even when the digits round to zero. Text around the field is copied unchanged.
INSTANTIATE_TEST_SUITE_P(
    Pictures, RealPictureTest,
    ::testing::Values(
        PictureCase{"###.#", 72.35, " 72.4", true}, PictureCase{"###.#", -5.25, " -5.3"},
        PictureCase{"###.#", 0.04, "  0.0"}, PictureCase{"###.#", 999.96, "%1000.0"},
        PictureCase{"##.##", 29.92, "29.92"}, PictureCase{"##.##", 0.5, " 0.50"},
        PictureCase{"##.##", 99.996, "%100.00"}, PictureCase{"+#.##", 0.03, "+0.03"},
        PictureCase{"+#.##", -0.12, "-0.12"}, PictureCase{"+#.##", 0, "+0.00"},
        PictureCase{"+#.##", 12.345, "%+12.35"}, PictureCase{"###", 2.5, "  3"},
        PictureCase{"###", 3.5, "  4"}, PictureCase{"###", -3.5, " -4"},
        PictureCase{"####.##", 1013.25, "1013.25"}, PictureCase{"###.#% ", 55.55, " 55.6% "},
        PictureCase{"  #.##/", 0.05, "  0.05/"}, PictureCase{"Inside: ###", 68.4, "Inside:  68"},
        PictureCase{"Hi Temp    ###.# at     ", 101.26, "Hi Temp    101.3 at     "},
        // Further edges of the same rules.
        PictureCase{"#.##", -0.5, "-.50"}, PictureCase{".##", 0.5, ".50"},
        PictureCase{".##", 1.5, "%1.50"}, PictureCase{"#.##", 1.005, "1.01"},
        PictureCase{"###.#", -0.04, " -0.0"}, PictureCase{"##", -9.6, "%-10"},
        PictureCase{"Current 3-hr pressure change is +#.##", -0.04,
                    "Current 3-hr pressure change is -0.04"},
        PictureCase{"Hi is ##.## inHg at ", 30.1, "Hi is 30.10 inHg at "},
        PictureCase{" ###.#", -123.4, " %-123.4"}, PictureCase{"###.#", 1234567.0, "%1234567.0"}));

// Integers go through the same fields without rounding, and decimals are filled with zeros. The
// lowest 32-bit value needs eleven characters with its sign, one more than the ten places given,
// so it gets the % too. It is written as a subtraction because 2147483648 does not fit a 32-bit
// long.
TEST(PictureTest, IntegersAreExact) {
    EXPECT_EQ(FormatPicture("###", -123), "%-123");
    EXPECT_EQ(FormatPicture(" (###)", 7), " (  7)");
    EXPECT_EQ(FormatPicture("/###c ", -12), "/-12c ");
    EXPECT_EQ(FormatPicture("###.#", 5), "  5.0");
    EXPECT_EQ(FormatPicture("+##", 0), " +0");
    EXPECT_EQ(FormatPicture("##.##", 100L), "%100.00");
    EXPECT_EQ(FormatPicture("##########", -2147483647L - 1), "%-2147483648");
    EXPECT_EQ(FormatPicture("### ", std::int16_t{-32768}), "%-32768 ");
}

TEST(PictureTest, KindDecidesTheDecimalForm) {
    // The single nearest 72.35 is 72.3499985; as a double its 16 digits keep that shortfall.
    EXPECT_EQ(FormatPicture("###.#", 72.35f), " 72.4");
    // Widening keeps the single's value, but sixteen digits now reveal that it lies below the
    // half, so it rounds down.
    EXPECT_EQ(FormatPicture("###.#", static_cast<double>(72.35f)), " 72.3");
    // The double nearest 72.35 is 72.349999999999994: its 16 digits are 72.34999999999999.
    EXPECT_EQ(FormatPicture("###.#", 72.35), " 72.3");
    // 16777215 has eight digits: a single shows it rounded to seven.
    EXPECT_EQ(FormatPicture("#########", 16777215.0f), " 16777220");
    // Sixteen digits hold all eight, so nothing is rounded, unlike the single above.
    EXPECT_EQ(FormatPicture("#########", 16777215.0), " 16777215");
}

// With no # there is no place for the number, and it is left out without an error.
TEST(PictureTest, PictureWithoutFieldIsCopied) {
    EXPECT_EQ(FormatPicture("no field.", 5.0f), "no field.");
}

// The text is computed while the table is built, which lets int, float and double calls share one
// table although each picks a different overload.
struct ValueTextCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    std::string actual;
    const char* expected;
};

class ValueTextTest : public ::testing::TestWithParam<ValueTextCase> {};

TEST_P(ValueTextTest, Matches) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// A blank stands where a minus would be, and a zero before the point is dropped. Singles stay
// plain up to seven digits, so 1e6 is written out while 1e7 turns into 1E+07; 1e-7 still fits
// seven decimals but 1e-8 does not. Doubles follow the same rule with sixteen digits and a D: 1e15
// is plain, 1e16 is 1D+16. The float 12345665 is held exactly, and its eighth digit, a 5, rounds
// the seventh up to give 1.234567E+07.
INSTANTIATE_TEST_SUITE_P(
    ValueTexts, ValueTextTest,
    ::testing::Values(ValueTextCase{"int0", NumberText(0), " 0"},
                      ValueTextCase{"int42", NumberText(42), " 42"},
                      ValueTextCase{"intMinus7", NumberText(-7), "-7"},
                      ValueTextCase{"longMin", NumberText(std::int32_t{-2147483647 - 1}),
                                    "-2147483648"},
                      ValueTextCase{"f70", NumberText(70.0f), " 70"},
                      ValueTextCase{"f70p5", NumberText(70.5f), " 70.5"},
                      ValueTextCase{"fMinus3p2", NumberText(-3.2f), "-3.2"},
                      ValueTextCase{"fHalf", NumberText(0.5f), " .5"},
                      ValueTextCase{"fMinusQuarter", NumberText(-0.25f), "-.25"},
                      ValueTextCase{"fThousandth", NumberText(0.001f), " .001"},
                      ValueTextCase{"f29p92", NumberText(29.92f), " 29.92"},
                      ValueTextCase{"f72p35", NumberText(72.35f), " 72.35"},
                      ValueTextCase{"fZero", NumberText(0.0f), " 0"},
                      ValueTextCase{"fNegativeZero", NumberText(-0.0f), " 0"},
                      ValueTextCase{"fMillion", NumberText(1e6f), " 1000000"},
                      ValueTextCase{"fTenMillion", NumberText(1e7f), " 1E+07"},
                      ValueTextCase{"fSmall", NumberText(1.5e-8f), " 1.5E-08"},
                      ValueTextCase{"fSeventhDecimal", NumberText(1e-7f), " .0000001"},
                      ValueTextCase{"fEighthDecimal", NumberText(1e-8f), " 1E-08"},
                      ValueTextCase{"fThird", NumberText(1.0f / 3.0f), " .3333333"},
                      ValueTextCase{"fRoundsUp", NumberText(12345678.0f), " 1.234568E+07"},
                      ValueTextCase{"fExactHalfGoesUp", NumberText(12345665.0f), " 1.234567E+07"},
                      ValueTextCase{"fCarryToNextPower", NumberText(1e-5f), " .00001"},
                      ValueTextCase{"fNegativeExponent", NumberText(-3e38f), "-3E+38"},
                      ValueTextCase{"dThird", NumberText(1.0 / 3.0), " .3333333333333333"},
                      ValueTextCase{"dTenth", NumberText(0.1), " .1"},
                      ValueTextCase{"dSingleWidened", NumberText(static_cast<double>(72.35f)),
                                    " 72.34999847412109"},
                      ValueTextCase{"dBigPlain", NumberText(1e15), " 1000000000000000"},
                      ValueTextCase{"dBigExponent", NumberText(1e16), " 1D+16"},
                      ValueTextCase{"dSmall", NumberText(1.5e-17), " 1.5D-17"},
                      ValueTextCase{"dThreeDigitExponent", NumberText(1e100), " 1D+100"},
                      ValueTextCase{"dNegativeTiny", NumberText(-1e-100), "-1D-100"},
                      ValueTextCase{"dSubnormal", NumberText(4.9406564584124654e-324),
                                    " 4.940656458412465D-324"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
    std::string text;
    double expected;
};

// The brackets make leading blanks and line ends in the text visible in a failure message.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << "[" << c.text << "]"; }

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, Reads) {
    // Allows a difference of a few units in the last place, as decimal fractions such as 29.92
    // have no exact double.
    EXPECT_DOUBLE_EQ(ParseNumber(GetParam().text), GetParam().expected) << GetParam().text;
}

// Reading stops at the first character that does not fit and keeps what came before; with nothing
// usable the result is 0. Blanks, tabs and line ends inside a decimal number are skipped, so "1
// 2.5 e 1" is 12.5 times 10, but a blank after &H ends the number. E and D both start an exponent,
// and one without digits is ignored. Patterns up to 16 bits are read as signed 16-bit values:
// &H8000 is 32768 - 65536 = -32768, while &H10000 is 65536. A bare & means octal, so &17 is 15 and
// &8 has no valid digit.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseNumberTest,
    ::testing::Values(
        ParseCase{"", 0}, ParseCase{"abc", 0}, ParseCase{"&H", 0}, ParseCase{"&H----", 0},
        ParseCase{"&8", 0}, ParseCase{"-", 0}, ParseCase{".", 0}, ParseCase{"12abc", 12},
        ParseCase{"3.5E2", 350}, ParseCase{"1 2", 12}, ParseCase{"  29.92xyz", 29.92},
        ParseCase{"\t\n-4.5", -4.5}, ParseCase{"12\r\n34", 1234}, ParseCase{"- 5", -5},
        ParseCase{"+7", 7}, ParseCase{".5", 0.5}, ParseCase{"-.25", -0.25}, ParseCase{"1.2.3", 1.2},
        ParseCase{"2D3", 2000}, ParseCase{"2d-3", 0.002}, ParseCase{"1e-2", 0.01},
        ParseCase{"1 2.5 e 1", 125}, ParseCase{"3E", 3}, ParseCase{"3E+x", 3},
        ParseCase{"&HFFFF", -1}, ParseCase{"&H8000", -32768}, ParseCase{"&H7FFF", 32767},
        ParseCase{"&H00F6", 246}, ParseCase{"&H0010", 16}, ParseCase{"&H10000", 65536},
        ParseCase{"&hff", 255}, ParseCase{"&HFFFFFFFF", -1}, ParseCase{"&H12345678", 305419896},
        ParseCase{"&H1G", 1}, ParseCase{"&O17", 15}, ParseCase{"&o17", 15}, ParseCase{"&17", 15},
        ParseCase{"&O177777", -1}, ParseCase{" &HF6", 246}, ParseCase{"&H F", 0}));

// Halves go to the even neighbour here, so 2.5 gives 2 and 3.5 gives 4, unlike the pictures, where
// 2.5 shows as 3. For negative values floor and trunc part: -2.5 gives -3 and -2.
TEST(RealToIntegerTest, RoundingFloorAndTrunc) {
    struct Case {
        double value;
        long long rounded;
        double floor;
        double trunc;
    };
    for (const Case& c :
         {Case{2.5, 2, 2, 2}, Case{3.5, 4, 3, 3}, Case{-2.5, -2, -3, -2}, Case{-3.5, -4, -4, -3},
          Case{2.4999, 2, 2, 2}, Case{2.5001, 3, 2, 2}, Case{-0.5, 0, -1, -0},
          Case{43199.5, 43200, 43199, 43199}, Case{7, 7, 7, 7}}) {
        EXPECT_EQ(RoundToInteger(c.value), c.rounded) << c.value;
        EXPECT_EQ(FloorOf(c.value), c.floor) << c.value;
        // A negative zero compares equal to 0, so the sign of a zero result is not checked.
        EXPECT_EQ(TruncOf(c.value), c.trunc) << c.value;
    }
}

// 33 is 0.56 degrees and gives 1, and 0 is -17.78 and gives -18; cutting off the fraction would
// give 0 and -17.
TEST(FtoCTest, RoundsToNearest) {
    struct Case {
        int f, c;
    };
    for (const Case& c : {Case{32, 0}, Case{33, 1}, Case{212, 100}, Case{0, -18}, Case{-40, -40},
                          Case{98, 37}, Case{31, -1}, Case{-459, -273}, Case{41, 5}}) {
        EXPECT_EQ(FtoC(c.f), c.c) << c.f;
    }
}

// Negative values show their two's complement bits, 16 for HexText and 32 for HexTextLong, so -1
// has four or eight F digits. Leading zeros are dropped, but 0 keeps one digit.
TEST(HexTextTest, PatternsOfTheKind) {
    EXPECT_EQ(HexText(-1), "FFFF");
    EXPECT_EQ(HexText(255), "FF");
    EXPECT_EQ(HexText(0), "0");
    EXPECT_EQ(HexText(-32768), "8000");
    EXPECT_EQ(HexText(0x0A0B), "A0B");
    EXPECT_EQ(HexTextLong(-1), "FFFFFFFF");
    EXPECT_EQ(HexTextLong(65536), "10000");
    EXPECT_EQ(HexTextLong(0), "0");
}

}  // namespace
}  // namespace vtl
