/*
 * Checks how raw terminal bytes become PC-style keys. Bytes go in through Feed with their arrival
 * time, and Next hands out one key at a time, or an empty string when none is ready at the given
 * time. An Esc may be a key of its own or the start of a sequence, so an unfinished one is held
 * until more bytes or the time-out settle it. Times are plain numbers passed in by the tests, so
 * nothing here really waits.
 */
#include "platform/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtl {
namespace {

// An empty key ends the loop, but it only means that nothing is ready at this time; the decoder
// may still hold an unfinished sequence.
std::vector<std::string> DecodeAll(KeyDecoder& decoder, double now) {
    std::vector<std::string> keys;
    for (std::string key = decoder.Next(now); !key.empty(); key = decoder.Next(now)) {
        keys.push_back(key);
    }
    return keys;
}

// Decodes bytes that arrived at once, well after the Esc time-out has run out.
std::vector<std::string> Decode(const std::string& bytes, bool utf8 = false) {
    KeyDecoder decoder(utf8);
    decoder.Feed(bytes, 0.0);
    return DecodeAll(decoder, 1.0);
}

struct SequenceCase {
    const char* bytes;
    int scanCode;
};

// Several spellings of a key lead to one code, and modifiers are dropped: Ctrl+Up, sent as 1;5A,
// gives 72 like the plain arrow. The function keys are not one run, as F10 is 68 but F11 is 133.
TEST(KeyDecoder, TerminalSequencesBecomeScanCodes) {
    const SequenceCase cases[] = {
        {"\x1b[A", 72},    {"\x1bOA", 72},    {"\x1b[B", 80},   {"\x1b[D", 75},   {"\x1bOC", 77},
        {"\x1b[5~", 73},   {"\x1b[6~", 81},   {"\x1b[H", 71},   {"\x1b[1~", 71},  {"\x1bOH", 71},
        {"\x1b[F", 79},    {"\x1b[4~", 79},   {"\x1b[2~", 82},  {"\x1b[3~", 83},  {"\x1bOP", 59},
        {"\x1bOS", 62},    {"\x1b[11~", 59},  {"\x1b[15~", 63}, {"\x1b[17~", 64}, {"\x1b[21~", 68},
        {"\x1b[23~", 133}, {"\x1b[24~", 134}, {"\x1b[[A", 59},  {"\x1b[[E", 63},  {"\x1b[1;5A", 72},
        {"\x1b[3;2~", 83}, {"\x1b[1;2P", 59},
    };
    for (const SequenceCase& c : cases) {
        EXPECT_EQ(Decode(c.bytes), std::vector<std::string>{ExtendedKey(c.scanCode)})
            << "sequence ESC" << (c.bytes + 1);
    }
}

TEST(KeyDecoder, AltLetterInEitherCaseGivesTheLetterScanCode) {
    EXPECT_EQ(Decode("\x1bq"), std::vector<std::string>{ExtendedKey(16)});
    EXPECT_EQ(Decode("\x1bQ"), std::vector<std::string>{ExtendedKey(16)});
    const std::string letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
    // Scan codes follow the rows of the keyboard, not the alphabet: 16-25, 30-38 and 44-50 for
    // ten, nine and seven letters.
    const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                         33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Adding 32 turns an ASCII capital into its small letter, as Q (81) into q (113).
        EXPECT_EQ(Decode(std::string("\x1b") + static_cast<char>(letters[i] + 32)),
                  std::vector<std::string>{ExtendedKey(codes[i])})
            << "Alt+" << letters[i];
    }
}

TEST(KeyDecoder, OrdinaryKeysAndTheirPcCodes) {
    EXPECT_EQ(Decode("a\x7f\x08\r\n\x03\x1a\t"),
              (std::vector<std::string>{"a", "\b", "\b", "\r", "\r", "\x03", "\x1a", "\t"}));
}

TEST(KeyDecoder, EscAloneIsTheEscKeyOnlyAfterTheTimeOut) {
    KeyDecoder decoder;
    decoder.Feed("\x1b", 10.0);
    EXPECT_EQ(decoder.Next(10.02), "");
    // HasKey must agree with Next, so a held Esc does not yet count as a key.
    EXPECT_FALSE(decoder.HasKey(10.02));
    EXPECT_DOUBLE_EQ(decoder.Deadline(), 10.0 + KeyDecoder::EscTimeout);
    EXPECT_TRUE(decoder.HasKey(10.06));
    EXPECT_EQ(decoder.Next(10.06), "\x1b");
    EXPECT_EQ(decoder.Next(10.06), "");
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsWaitedFor) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[", 5.0);
    EXPECT_EQ(decoder.Next(5.01), "");
    decoder.Feed("1", 5.02);
    EXPECT_EQ(decoder.Next(5.03), "");
    // The last bytes complete ESC [15~, which is F5 with code 63. A complete sequence needs no
    // time-out, so it and the x after it come out at once.
    decoder.Feed("5~x", 5.04);
    EXPECT_EQ(DecodeAll(decoder, 5.04), (std::vector<std::string>{ExtendedKey(63), "x"}));
}

TEST(KeyDecoder, EscPrefixesSettledByTheTimeOut) {
    // Esc O is Alt+O once no SS3 final follows; Esc [ is Esc and then '['.
    EXPECT_EQ(Decode("\x1bO"), std::vector<std::string>{ExtendedKey(24)});
    EXPECT_EQ(Decode("\x1b["), (std::vector<std::string>{"\x1b", "["}));
    EXPECT_EQ(Decode("\x1b\x1b"), (std::vector<std::string>{"\x1b", "\x1b"}));
    // The literal is split so that the digit 1 is not read as part of the hex escape.
    EXPECT_EQ(Decode("\x1b"
                     "1"),
              (std::vector<std::string>{"\x1b", "1"}));
}

TEST(KeyDecoder, UnknownControlSequencesAreSwallowed) {
    // The first c is the final byte of ESC [?1;2c and goes with it; only the second is a typed
    // key.
    EXPECT_EQ(Decode("a\x1b[200~b\x1b[?1;2cc"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(KeyDecoder, AddedSequencesWinAndAreWaitedFor) {
    KeyDecoder decoder;
    // This sequence is Up (72) by default, so getting 73 shows that an added entry goes before the
    // built-in one.
    decoder.AddSequence("\x1b[A", ExtendedKey(73));  // a terminal of its own mind
    decoder.AddSequence("\x1bXYZ", ExtendedKey(59));
    decoder.Feed("\x1b[A\x1bXY", 0.0);
    EXPECT_EQ(decoder.Next(0.01), ExtendedKey(73));
    EXPECT_EQ(decoder.Next(0.01), "");  // Esc X Y may still become the added key
    decoder.Feed("Z", 0.02);
    EXPECT_EQ(decoder.Next(0.02), ExtendedKey(59));
}

TEST(KeyDecoder, Utf8InputBecomesCodePage437) {
    EXPECT_EQ(Decode("\xc2\xb0\xc3\xa9z", true), (std::vector<std::string>{"\xf8", "\x82", "z"}));
    EXPECT_EQ(Decode("\xe2\x82\xac!", true), std::vector<std::string>{"!"});  // no euro glyph
    KeyDecoder decoder(true);
    // Half of a two-byte character is held back like an unfinished sequence, until its second byte
    // comes.
    decoder.Feed("\xc2", 0.0);
    EXPECT_EQ(decoder.Next(0.01), "");
    decoder.Feed("\xb0", 0.02);
    EXPECT_EQ(decoder.Next(0.02), "\xf8");
}

}  // namespace
}  // namespace vtl
