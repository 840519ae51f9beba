/*
 * Checks the text helpers at their edges: cutting, overwriting, searching, repeating, converting
 * characters to codes and back, removing characters and classifying them. Positions count from 1
 * and 0 means not found. Lengths that reach past the end are clipped, while negative lengths and
 * positions below 1 raise an error, which RaisedCode turns into a number to compare.
 */
#include "util/Text.h"

#include <gtest/gtest.h>

#include "support/Errors.h"

namespace vtl {
namespace {

using test::RaisedCode;

TEST(TextTest, HeadTailAndSliceEdges) {
    EXPECT_EQ(TextHead("abc", 0), "");
    EXPECT_EQ(TextHead("abc", 2), "ab");
    EXPECT_EQ(TextHead("abc", 9), "abc");
    EXPECT_EQ(TextTail("abc", 2), "bc");
    EXPECT_EQ(TextTail("abc", 9), "abc");
    EXPECT_EQ(TextTail("abc", 0), "");
    EXPECT_EQ(TextSlice("abcdef", 2, 3), "bcd");
    EXPECT_EQ(TextSlice("abcdef", 5), "ef");
    EXPECT_EQ(TextSlice("abcdef", 5, 9), "ef");
    EXPECT_EQ(TextSlice("abc", 3, 0), "");
    // A start beyond the end gives empty text, not an error.
    EXPECT_EQ(TextSlice("abc", 4), "");
    EXPECT_EQ(TextSlice("", 1), "");
}

// The number of characters replaced is the smallest of the count, the replacement's length and the
// room left. From position 5 of six characters only two fit, so XYZ is cut to XY.
TEST(TextTest, OverwriteNeverChangesTheLength) {
    EXPECT_EQ(OverwriteText("abcdef", 2, 3, "XYZW"), "aXYZef");
    EXPECT_EQ(OverwriteText("abcdef", 2, 9, "XY"), "aXYdef");
    EXPECT_EQ(OverwriteText("abcdef", 5, 9, "XYZ"), "abcdXY");
    EXPECT_EQ(OverwriteText("abcdef", 1, 0, "XYZ"), "abcdef");
    EXPECT_EQ(OverwriteText("abc", 3, 1, ""), "abc");
    // The final c is written as \x63 because a plain c after \xDB would be read as another hex
    // digit.
    EXPECT_EQ(OverwriteText("abc", 1, 3, "\xF8\xDB"), "\xF8\xDB\x63");
}

TEST(TextTest, FindEdges) {
    EXPECT_EQ(TextFind("abcabc", "bc"), 2);
    EXPECT_EQ(TextFind(3, "abcabc", "bc"), 5);
    EXPECT_EQ(TextFind(6, "abcabc", "bc"), 0);
    EXPECT_EQ(TextFind("abc", "x"), 0);
    EXPECT_EQ(TextFind("abc", "abcd"), 0);
    // Empty text is found at the start position as long as that lies within the searched text, so
    // start 4 in three characters gives 0.
    EXPECT_EQ(TextFind(1, "abc", ""), 1);
    EXPECT_EQ(TextFind(3, "abc", ""), 3);
    EXPECT_EQ(TextFind(4, "abc", ""), 0);
    EXPECT_EQ(TextFind(9, "abc", "a"), 0);
    EXPECT_EQ(TextFind("", "a"), 0);
    EXPECT_EQ(TextFind("", ""), 0);
}

TEST(TextTest, RepeatCharAndCodes) {
    EXPECT_EQ(Blanks(0), "");
    EXPECT_EQ(Blanks(3), "   ");
    EXPECT_EQ(RepeatChar(3, "xy"), "xxx");
    EXPECT_EQ(RepeatChar(2, "\xDB"), "\xDB\xDB");
    EXPECT_EQ(CharText(248), "\xF8");
    // Built with a length because the literal "\0" would convert to an empty string.
    EXPECT_EQ(CharText(0), std::string(1, '\0'));
    // Codes run from 0 to 255; a signed char would give -8 here.
    EXPECT_EQ(CharCode("\xF8\x78"), 248);
    EXPECT_EQ(CharCode("A"), 65);
    EXPECT_EQ(UpperText("azAZ09 \x82\xE0{}"), "AZAZ09 \x82\xE0{}");
}

TEST(TextTest, InvalidArgumentsRaiseFive) {
    auto raises = [](auto call) { return RaisedCode(call) == err::InvalidArgument; };
    EXPECT_TRUE(raises([] { TextHead("abc", -1); }));
    EXPECT_TRUE(raises([] { TextTail("abc", -1); }));
    EXPECT_TRUE(raises([] { TextSlice("abc", 0); }));
    EXPECT_TRUE(raises([] { TextSlice("abc", 1, -1); }));
    EXPECT_TRUE(raises([] { OverwriteText("abc", 0, 1, "x"); }));
    EXPECT_TRUE(raises([] { OverwriteText("abc", 4, 1, "x"); }));
    EXPECT_TRUE(raises([] { OverwriteText("", 1, 1, "x"); }));
    EXPECT_TRUE(raises([] { OverwriteText("abc", 1, -1, "x"); }));
    EXPECT_TRUE(raises([] { TextFind(0, "abc", "a"); }));
    EXPECT_TRUE(raises([] { Blanks(-1); }));
    EXPECT_TRUE(raises([] { RepeatChar(-1, "x"); }));
    EXPECT_TRUE(raises([] { RepeatChar(1, ""); }));
    EXPECT_TRUE(raises([] { CharText(256); }));
    EXPECT_TRUE(raises([] { CharText(-1); }));
    EXPECT_TRUE(raises([] { CharCode(""); }));
    // RemoveChar changes its argument, so it needs a variable of its own.
    EXPECT_TRUE(raises([] {
        std::string text = "abc";
        RemoveChar(text, "");
    }));
}

// An extended key is a zero byte followed by a second byte, whose value is multiplied by 256: H is
// 72, giving 18432. The s suffix keeps the leading zero byte, at which a plain literal would end.
TEST(KeyCodeTest, OrdinaryAndExtendedKeys) {
    struct Case {
        std::string key;
        int code;
    };
    using namespace std::string_literals;
    for (const Case& c :
         {Case{"\x1B", 27}, Case{"\r", 13}, Case{"\b", 8}, Case{"a", 97}, Case{"\x82", 130},
          Case{"\0H"s, 18432}, Case{"\0P"s, 20480}, Case{"\0I"s, 18688}, Case{"\0Q"s, 20736},
          Case{"\0G"s, 18176}, Case{"\0O"s, 20224}, Case{"\0\x86"s, 0x8600}, Case{"", 0}}) {
        EXPECT_EQ(KeyCode(c.key), c.code) << c.code;
    }
}

TEST(RemoveCharTest, RemovesEveryOccurrenceOfTheFirstCharacter) {
    std::string text = " A B  C ";
    // Only the first character of the second argument counts, here the blank. The result is the
    // length left: eight characters less five blanks.
    EXPECT_EQ(RemoveChar(text, " x"), 3);
    EXPECT_EQ(TextHead(text, 3), "ABC");

    std::string runs = "xxaxxbxx";
    EXPECT_EQ(RemoveChar(runs, "x"), 2);
    EXPECT_EQ(runs, "ab");

    std::string empty;
    EXPECT_EQ(RemoveChar(empty, " "), 0);
}

// Kinds combine with |, and the result is the position of the first character belonging to one of
// them.
TEST(FirstOfKindTest, FindsTheFirstSelectedKind) {
    constexpr int notDigits = 61;
    EXPECT_EQ(FirstOfKind("0945", notDigits), 0);
    EXPECT_EQ(FirstOfKind("09:45", notDigits), 3);
    EXPECT_EQ(FirstOfKind("", notDigits), 0);
    EXPECT_EQ(FirstOfKind("12 4", notDigits), 3);
    EXPECT_EQ(FirstOfKind("12\t4", kind::Control), 3);
    EXPECT_EQ(FirstOfKind("ab\x7F", kind::Control), 3);
    EXPECT_EQ(FirstOfKind("1a\xF8", kind::High), 3);
    EXPECT_EQ(FirstOfKind("~1a", kind::Letters), 3);
    EXPECT_EQ(FirstOfKind("a b", kind::Blank), 2);
    EXPECT_EQ(FirstOfKind("a~", kind::OtherPrintable), 2);
    EXPECT_EQ(FirstOfKind("abc", kind::Digits | kind::Blank), 0);
}

}  // namespace
}  // namespace vtl
