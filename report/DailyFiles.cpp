/*
 * Turns the text of WX.HST and YTD.DAT into values for the report pages. A daily line is split at
 * its commas, checked for shape and quoting, and then converted; a line failing any step is left
 * out of the history and its number goes into a single note. The rain totals are simply the first
 * two numbers of their text.
 */
#include "report/DailyFiles.h"

#include <cstdlib>
#include <vector>

#include "util/CivilDays.h"

namespace vtl {

namespace {

// Splits at the commas outside double quotes; quoted fields lose their quotes.
bool SplitRecord(const std::string& line, std::vector<std::string>& fields, std::vector<bool>& quoted) {
    // Starting with one empty field makes the field count one more than the number of separating
    // commas: "a,,b" gives three fields, the middle one empty.
    fields.assign(1, "");
    quoted.assign(1, false);
    bool inQuotes = false;
    for (char c : line) {
        // The flag stays with the field, so ParseDailyLine can tell a quoted text from a bare
        // number after the quotes are gone.
        if (c == '"') {
            inQuotes = !inQuotes;
            quoted.back() = true;
        } else if (c == ',' && !inQuotes) {
            fields.emplace_back();
            quoted.push_back(false);
        } else {
            fields.back() += c;
        }
    }
    // A quote still open at the end means a broken line, often one cut off in the middle of a
    // text.
    return !inQuotes;
}

std::optional<double> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // Trailing blanks after the number are accepted, other trailing characters are not: "12.5 "
    // gives 12.5, "12x" nothing.
    double value = std::strtod(text.c_str(), &end);
    while (*end == ' ') ++end;
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return value;
}

std::optional<long> DayOfDateText(const std::string& text) {
    // "MM-DD-YYYY"
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
    // With digits guaranteed at these places, the stoi calls below cannot throw.
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int month = std::stoi(text.substr(0, 2)), day = std::stoi(text.substr(3, 2));
    int year = std::stoi(text.substr(6));
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    // The trip to a day count and back catches days that pass the 1 to 31 test but do not exist in
    // their month.
    long days = DaysSinceEpoch(year, month, day);
    LocalTime back = LocalTimeOfDayCount(days, 0);
    if (back.month != month || back.day != day) return std::nullopt;  // 02-30
    return days;
}

}  // namespace

std::optional<DailySummary> ParseDailyLine(const std::string& line) {
    std::vector<std::string> f;
    std::vector<bool> quoted;
    if (!SplitRecord(line, f, quoted) || f.size() != 9) return std::nullopt;
    // Date, times and direction must be quoted and the four figures bare; a line with shifted
    // columns usually fails here.
    for (int text : {0, 2, 3, 5, 7})
        if (!quoted[text]) return std::nullopt;
    for (int number : {1, 4, 6, 8})
        if (quoted[number]) return std::nullopt;
    std::optional<long> day = DayOfDateText(f[0]);
    if (!day) return std::nullopt;
    DailySummary s;
    s.day = *day;
    s.highWindMph = Number(f[1]);
    s.highWindTime = f[2];
    s.highWindDirection = f[3];
    s.highF = Number(f[4]);
    s.highTime = f[5];
    s.lowF = Number(f[6]);
    s.lowTime = f[7];
    s.rainInches = Number(f[8]);
    // One unreadable figure rejects the whole day, so code using a parsed summary finds all four
    // present.
    if (!s.highWindMph || !s.highF || !s.lowF || !s.rainInches) return std::nullopt;
    return s;
}

void AddDailySummaries(const std::string& text, WeatherHistory& history) {
    std::vector<long> bad;
    long lineNumber = 0;
    std::size_t at = 0;
    bool lastComplete = true;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        lastComplete = end != std::string::npos;
        std::string line = text.substr(at, lastComplete ? end - at : std::string::npos);
        at = lastComplete ? end + 1 : text.size();
        // CR LF counts as one line end; otherwise the LF would add an empty line and put the
        // reported numbers out.
        if (lastComplete && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
        ++lineNumber;
        // Empty lines are skipped without complaint but have already been counted, so the numbers
        // match the file.
        if (line.empty()) continue;
        if (std::optional<DailySummary> day = ParseDailyLine(line)) {
            history.days.push_back(*day);
        } else {
            bad.push_back(lineNumber);
        }
    }
    if (bad.empty()) return;
    std::string lines;
    for (std::size_t i = 0; i < bad.size() && i < 5; ++i)
        lines += (i ? ", " : "") + std::to_string(bad[i]);
    if (bad.size() > 5) lines += ", ...";
    std::string note = std::to_string(bad.size()) + (bad.size() == 1 ? " line" : " lines") +
                        " could not be read (line " + lines + ")";
    // The remark needs both: no line end after the last line, and that line being unreadable. A
    // complete record merely lacking its line end was accepted above.
    if (!lastComplete && bad.back() == lineNumber) note += "; the last line is cut short";
    history.notes.push_back({"WX.HST", note});
}

std::optional<RainTotals> ParseRainTotals(const std::string& text) {
    const char* p = text.c_str();
    char* end = nullptr;
    // strtod skips leading white space, line ends included, so the numbers may stand on separate
    // lines. An unmoved end pointer means no number was found.
    double month = std::strtod(p, &end);
    if (end == p) return std::nullopt;
    p = end;
    double year = std::strtod(p, &end);
    if (end == p) return std::nullopt;
    return RainTotals{month, year};
}

}  // namespace vtl
