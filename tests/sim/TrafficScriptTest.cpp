// The traffic script: its syntax and errors, and the shipped script holding the traffic the
// program must be tried on, in the forms it recognises.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "sim/SimError.h"
#include "sim/TrafficPlayer.h"
#include "sim/TrafficScript.h"

namespace vtl {
namespace {

using Kind = ScriptEntry::Kind;

// Feeds literal script text through the same stream parser that a file would use. Nothing is
// caught here, so a SimError from a bad line reaches the calling test.
std::vector<ScriptEntry> Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseTrafficScript(in);
}

TEST(TrafficScriptTest, ReadsPacketsDirectivesAndSkipsComments) {
    // The script mixes CRLF and LF ends, a blank line and trailing spaces. Six of its nine lines
    // yield entries: "# comment", the blank line and the bare "#" produce none.
    auto entries = Parse(
        "# comment\r\n\nN0ABC>APRS,WIDE*:hello world  \r\n#delay 1.5\n"
        "#connect W9XYZ\n#type //WX please\n#type\n#disconnect\n#\n");
    // ASSERT stops the test on a wrong count, because the checks below index the vector without
    // bounds checking.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].kind, Kind::Packet);
    EXPECT_EQ(entries[0].text, "N0ABC>APRS,WIDE*:hello world");
    EXPECT_EQ(entries[0].lineNumber, 3);
    EXPECT_EQ(entries[1].kind, Kind::Delay);
    EXPECT_DOUBLE_EQ(entries[1].seconds, 1.5);
    EXPECT_EQ(entries[2].kind, Kind::Connect);
    EXPECT_EQ(entries[2].text, "W9XYZ");
    EXPECT_EQ(entries[3].kind, Kind::Type);
    EXPECT_EQ(entries[3].text, "//WX please");
    // "#type" without text is an entry with an empty string, not an error, whereas "#connect" and
    // "#delay" without an argument are refused below.
    EXPECT_EQ(entries[4].text, "");
    EXPECT_EQ(entries[5].kind, Kind::Disconnect);
}

TEST(TrafficScriptTest, RefusesBadLinesNamingThem) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"N0ABC>APRS:x\n#delay soon\n", "line 2"},
        {"#delay -1\n", "bad delay"},
        {"#delay\n", "bad delay"},
        {"#connect\n", "call sign"},
        {"#conect W9XYZ\n", "unknown directive"},
        {"#disconnect now\n", "unknown directive"},
    };
    // Each script must throw a SimError whose message contains the given fragment. ADD_FAILURE
    // records a script that was accepted and lets the remaining cases run.
    for (const Case& c : cases) {
        try {
            Parse(c.script);
            ADD_FAILURE() << c.script << " was taken";
        } catch (const SimError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // With true as second argument the player refuses a script that has no delay. The presence of
    // a delay counts, not its length, since "#delay 0" is accepted; with false no delay is needed.
    EXPECT_THROW(TrafficPlayer(Parse("N0ABC>APRS:x\n"), true), SimError);
    EXPECT_NO_THROW(TrafficPlayer(Parse("N0ABC>APRS:x\n"), false));
    EXPECT_NO_THROW(TrafficPlayer(Parse("#delay 0\n"), true));
    EXPECT_THROW(LoadTrafficScript("/nonexistent/traffic.txt"), SimError);
}

// What the program does with a monitored line, reduced to the tests it makes.
struct Heard {
    std::string line;
    std::string header;  // up to the first ":"
    std::string Sender() const { return line.substr(0, line.find('>')); }
    // Looks at the header only, so a "*" in the payload, as in "N0ABC>APRS:*111", does not count
    // as digipeated.
    bool Digipeated() const { return header.find('*') != std::string::npos; }
    bool PositionWeather() const {
        std::size_t k = line.find(':');
        // The length test must come before the indexing here and in at(): 32 characters from the
        // colon on cover at(31), the last one read.
        if (line.find("APRS") == std::string::npos || line.size() < k + 32 || line[k + 27] != '_')
            return false;
        std::string g = line.substr(k);  // G counts its ":" as character 1
        auto at = [&g](std::size_t n) { return g[n - 1]; };
        // The columns fit a position with a timestamp: ":@221530z" fills characters 1 to 9, the
        // latitude 10 to 17, the symbol table 18 and the longitude 19 to 27. A position without
        // the seven timestamp characters falls short of these columns and fails. Characters 29 to
        // 31 are the wind direction.
        return (at(17) == 'N' || at(17) == 'S') && (at(27) == 'W' || at(27) == 'E') &&
               at(28) == '_' && std::isdigit(at(29)) && std::isdigit(at(30)) &&
               std::isdigit(at(31));
    }
};

TEST(TrafficScriptTest, ShippedScriptCarriesEveryKindOfTraffic) {
    // VENTROLO_SOURCE_DIR must be a string literal supplied by the build, as it is joined to the
    // path at compile time.
    auto entries = LoadTrafficScript(VENTROLO_SOURCE_DIR "/sim/default-traffic.txt");
    std::vector<Heard> heard;
    int connects = 0, disconnects = 0;
    std::vector<std::string> typed;
    for (const ScriptEntry& e : entries) {
        // Fixed values for the call sign and the time make the expanded lines predictable, which
        // the search for "::N0CALL   :" below relies on.
        std::string text = ExpandTrafficText(e.text, "N0CALL", "221530");
        if (e.kind == Kind::Packet) heard.push_back({text, text.substr(0, text.find(':'))});
        if (e.kind == Kind::Type) typed.push_back(text);
        connects += e.kind == Kind::Connect;
        disconnects += e.kind == Kind::Disconnect;
    }
    // Passing true demands at least one delay in the shipped script, by the rule tested above.
    EXPECT_NO_THROW(TrafficPlayer(entries, true));

    auto count = [&heard](auto test) {
        int n = 0;
        for (const Heard& h : heard) n += test(h) ? 1 : 0;
        return n;
    };
    auto holds = [](const std::string& what) {
        // The text is captured by value, so the returned predicate owns its copy and does not
        // depend on the argument's lifetime.
        return [what](const Heard& h) { return h.line.find(what) != std::string::npos; };
    };
    // Every packet is a monitor line the program can count.
    for (const Heard& h : heard) {
        std::size_t gt = h.line.find('>');
        // The sender must take 2 to 9 characters, enough for a six-character call sign with a
        // suffix such as "-15".
        EXPECT_TRUE(gt >= 2 && gt != std::string::npos && gt <= 9 && std::isupper(h.line[0]))
            << h.line;
        EXPECT_NE(h.line.find(':'), std::string::npos) << h.line;
    }
    EXPECT_GE(count(holds("$ULTW")), 1);
    EXPECT_GE(count(holds(":!!")), 1);
    EXPECT_GE(count(holds(":*")), 1);
    // Both conditions are tested on the same packet; two separate counts could be met by two
    // different ones.
    EXPECT_GE(count([](const Heard& h) {
                  return h.PositionWeather() && h.line.find("_VnQ7") != std::string::npos;
              }),
              1);
    EXPECT_GE(count([](const Heard& h) {
                  return h.PositionWeather() && h.line.find(":@") != std::string::npos;
              }),
              1);
    EXPECT_GE(count([](const Heard& h) {
                  return h.line.find("!") != std::string::npos && !h.PositionWeather() &&
                         h.line.find("_") == std::string::npos;
              }),
              1);
    EXPECT_GE(count([](const Heard& h) {
                  return h.line.find("BLN") != std::string::npos &&
                         h.line.find("APRS") != std::string::npos;
              }),
              1);
    // An APRS addressee is padded to nine characters, hence three spaces after N0CALL.
    // Acknowledgements are left out here and counted on their own below.
    EXPECT_GE(count([](const Heard& h) {
                  return h.line.find("::N0CALL   :") != std::string::npos &&
                         h.line.find(":ack") == std::string::npos;
              }),
              2);
    EXPECT_GE(count(holds(":ack")), 1);
    EXPECT_GE(count(holds("?WX?")), 1);
    EXPECT_GE(count([](const Heard& h) {
                  return h.line.find(":$G") != std::string::npos && !h.Digipeated();
              }),
              1);
    EXPECT_GE(count([](const Heard& h) { return h.Digipeated(); }), 3);
    EXPECT_GE(count([](const Heard& h) { return !h.Digipeated(); }), 2);
    EXPECT_GE(connects, 1);
    // Only the totals are compared; the order of connects and disconnects is not checked.
    EXPECT_EQ(connects, disconnects);
    // The whole typed text must match, so "//WX please" would not satisfy it.
    EXPECT_NE(std::find(typed.begin(), typed.end(), "//WX"), typed.end());
    EXPECT_NE(std::find(typed.begin(), typed.end(), "//STATUS"), typed.end());
}

}  // namespace
}  // namespace vtl
