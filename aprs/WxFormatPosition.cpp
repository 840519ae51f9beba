// The position report with timestamp and weather symbol, as this program sends it:
// ":/DDHHMM/ddmm.mmN/dddmm.mmW_ddd/sss" followed by lettered fields (g, t, r, p, b, h).
#include "aprs/WxReport.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

bool IsThreeDigits(const std::string& text) {
    return text.size() == 3 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The three characters after the first of the letter in either case; from the start of the
// field text when it has neither.
std::string AfterLetter(const std::string& g, char upper) {
    return TextSlice(g, TextFind(UpperText(g), std::string(1, upper)) + 1, 3);
}

}  // namespace

std::optional<WxReport> ParseWxFormatPosition(const std::string& line,
                                              const std::string& /*clockTime*/) {
    const int colon = TextFind(line, ":");
    if (colon == 0) return std::nullopt;
    const std::string g = TextSlice(line, colon, static_cast<int>(line.size()) - colon);
    const std::string latitude = TextSlice(g, 17, 1);
    const std::string longitude = TextSlice(g, 27, 1);
    if (latitude != "N" && latitude != "S") return std::nullopt;
    if (longitude != "W" && longitude != "E") return std::nullopt;
    if (TextSlice(g, 28, 1) != "_" || !IsThreeDigits(TextSlice(g, 29, 3))) return std::nullopt;

    WxReport report;
    report.time = TextSlice(g, 3, 6);
    report.fieldText = g;
    const int symbol = TextFind(g, "_");
    report.Direction = DirectionName(ParseNumber(TextSlice(g, symbol + 1, 3)));
    const int gust = TextFind(g, "g");
    report.Wind = gust > 0 ? TextSlice(g, gust + 1, 3) : TextSlice(g, symbol + 5, 3);
    report.Temp = AfterLetter(g, 'T');
    report.RainHour = AfterLetter(g, 'R');
    report.Rain = AfterLetter(g, 'P');
    return report;
}

}  // namespace vtl
