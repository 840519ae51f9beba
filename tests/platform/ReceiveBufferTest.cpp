// What a full receive buffer gives up, and how the loss is reported: once, counted, at a line
// start, with whole lines on both sides of it.
#include "platform/ReceiveBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/Error.h"

namespace vtl {
namespace {

// Everything the reader gets: the bytes, with "<69:N>" where the loss of N bytes is reported.
std::string ReadAll(ReceiveBuffer& buffer) {
    std::string out;
    while (buffer.Size() > 0) {
        try {
            out += static_cast<char>(buffer.Take());
        } catch (const VentroloError& e) {
            EXPECT_EQ(e.Code(), err::BufferOverflow);
            out += "<69:" + std::to_string(e.Count()) + ">";
        }
    }
    return out;
}

TEST(ReceiveBuffer, AFullRingGivesUpItsOldestWholeLinesAndReportsOnce) {
    const struct {
        const char* name;
        int capacity;
        std::vector<std::string> puts;  // everything is read after each
        std::string expected;
    } cases[] = {
        {"fits", 16, {"ab\rcd\r"}, "ab\rcd\r"},
        {"the line after the first goes", 9, {"aa\rbb\rcc\rdd\r"}, "aa\rcc\rdd\r<69:3>"},
        {"the line being read stays whole", 12, {"a", "aaa\rbbb\rccc\rd\r"},
         "aaaa\rccc\r<69:4>d\r"},
        {"many lines go in one episode", 10, {"11\r22\r33\r44\r55\r66\r77\r"},
         "11\r66\r77\r<69:12>"},
        // One line longer than the ring: its end is lost, and the report comes before the
        // next line so that the reader drops the piece it holds.
        {"no whole line to give up", 6, {"abcdefgh\r", "ij\r"}, "abcdef<69:3>ij\r"},
    };
    for (const auto& c : cases) {
        ReceiveBuffer buffer(c.capacity);
        std::string got;
        for (const std::string& bytes : c.puts) {
            buffer.Put(bytes);
            got += ReadAll(buffer);
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// A source that drops at its end: the ring keeps its lines, the newcomer that does not fit goes.
TEST(ReceiveBuffer, PutWholeLosesTheLineThatDoesNotFit) {
    const struct {
        const char* name;
        int capacity;
        std::vector<std::string> puts;  // everything is read after each
        std::string expected;
    } cases[] = {
        {"a smaller line after it still goes in", 8, {"aaa\rbbbbbb\rc\r"}, "aaa\rc\r<69:7>"},
        {"a line without its end is lost up to the next carriage return", 6,
         {"abcd\rxyz", "zzz\rok\r"}, "abcd\rok\r<69:7>"},
        {"many in one episode", 4, {"a\rbbbb\rcccc\r", "d\r"}, "a\r<69:10>d\r"},
    };
    for (const auto& c : cases) {
        ReceiveBuffer buffer(c.capacity);
        std::string got;
        for (const std::string& bytes : c.puts) {
            buffer.PutWhole(bytes);
            got += ReadAll(buffer);
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(ReceiveBuffer, TheReportWaitsUntilTheReaderHasCaughtUp) {
    ReceiveBuffer buffer(20);
    buffer.Put("aaaa\rbbbb\rcccc\rdddd\reeee\r");  // 25 bytes: "bbbb\r" goes
    std::string got;
    for (int i = 0; i < 5; ++i) got += static_cast<char>(buffer.Take());
    EXPECT_EQ(got, "aaaa\r");
    EXPECT_EQ(buffer.Size(), 15);  // still more than a quarter: the episode may go on
    buffer.Put("ffff\r");          // fits: nothing more lost
    EXPECT_EQ(ReadAll(buffer), "cccc\rdddd\reeee\rffff\r<69:5>");
    buffer.Put("g\r");
    EXPECT_EQ(ReadAll(buffer), "g\r");  // reported once only
}

TEST(ReceiveBuffer, ARecordStreamStaysFramedAfterALoss) {
    // Station records: line feed, text, carriage return; the line feed of a record follows the
    // carriage return of the one before.
    const std::string record = "\n&CU0123\r";
    ReceiveBuffer buffer(3 * static_cast<int>(record.size()));
    std::string stream;
    for (int i = 0; i < 5; ++i) stream += record;
    buffer.Put(stream);
    const std::string got = ReadAll(buffer);
    EXPECT_EQ(got, record + record + record + "<69:" + std::to_string(2 * record.size()) + ">");
}

}  // namespace
}  // namespace vtl
