/*
 * Supplies the parts the report's pages share: the opening with its style sheet, the box of notes
 * on files, the footer, and the text form of a time. PageStart leaves the body open and PageEnd
 * closes it, so a page is built as PageStart, its own sections, then PageEnd. The functions return
 * strings and keep no state.
 */
#include "report/ReportPages.h"
#include "util/FileText.h"
#include "report/SvgPlot.h"
#include "util/CivilDays.h"

namespace vtl {

namespace {

// Screen and paper: plots scale with the page, a figure never splits across sheets.
constexpr const char* Style = R"(
body { font-family: sans-serif; margin: 1.5em auto; max-width: 62em; padding: 0 1em; color: #222; }
h1 { font-size: 1.6em; margin-bottom: 0.1em; }
h2 { font-size: 1.2em; border-bottom: 1px solid #999; margin-top: 1.6em; }
p.sub { margin-top: 0; color: #555; }
nav a { color: #1a4d8f; }
table.values { border-collapse: collapse; margin: 0.5em 0; }
table.values th { text-align: left; font-weight: normal; padding: 0.15em 1.5em 0.15em 0; }
table.values td { padding: 0.15em 1.2em 0.15em 0; font-variant-numeric: tabular-nums; }
table.values td.value { font-weight: bold; text-align: right; }
.notes { border: 1px solid #c77; background: #fff4f2; padding: 0.4em 1em; }
svg.plot { width: 100%; height: auto; display: block; margin: 0.6em 0 1.2em; }
svg.plot .title { font-size: 15px; font-weight: bold; fill: #222; }
svg.plot .legend, svg.plot .tick { font-size: 11px; fill: #333; }
svg.plot .axis-label { font-size: 12px; fill: #222; }
svg.plot .frame { fill: none; stroke: #555; stroke-width: 1; }
svg.plot .grid { stroke: #ddd; stroke-width: 0.6; }
svg.plot .grid.day { stroke: #aaa; }
svg.plot .line { stroke-width: 1.4; stroke-linejoin: round; }
svg.plot .empty { font-size: 14px; fill: #888; }
footer { margin-top: 2em; color: #666; font-size: 0.85em; }
@media print {
  body { margin: 0; max-width: none; }
  nav { display: none; }
  section, svg.plot, table { break-inside: avoid; page-break-inside: avoid; }
}
)";

// The value must not be negative: 5 becomes "05", but -5 would become "0-5".
std::string Two(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string DayTimeText(long long civilSeconds) {
    LocalTime t = LocalTimeOfCivilSeconds(civilSeconds);
    return DateText(t) + " " + Two(t.hour) + ":" + Two(t.minute);
}

// The title, subtitle and link label are escaped here, so callers pass them as plain text.
// otherPage goes into the link as it stands and must already be fit for an attribute value.
std::string PageStart(const std::string& title, const std::string& subtitle,
                      const std::string& otherPage, const std::string& otherLabel) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>" +
           XmlText(title) + "</title>\n<style>" + Style + "</style>\n</head>\n<body>\n<header>\n<h1>" +
           XmlText(title) + "</h1>\n<p class=\"sub\">" + XmlText(subtitle) +
           "</p>\n<nav><a href=\"" + otherPage + "\">" + XmlText(otherLabel) +
           "</a></nav>\n</header>\n";
}

// Without notes the result is an empty string, so a page can add it unconditionally and shows no
// empty box.
std::string NotesSection(const WeatherHistory& history) {
    if (history.notes.empty()) return {};
    std::string html = "<section id=\"notes\" class=\"notes\">\n<h2>Files not read in full</h2>\n<ul>\n";
    for (const FileNote& note : history.notes)
    {
        // File names are whatever the directory holds.
        const std::string file = XmlText(FileText(note.file));
        // The escaped name serves both as attribute value and as visible text, which works because
        // XmlText replaces double quotes too. XmlText comes after FileText so that whatever
        // FileText returns is escaped as well.
        html += "<li data-file=\"" + file + "\"><b>" + file + "</b>: " +
                XmlText(FileText(note.text)) + "</li>\n";
    }
    return html + "</ul>\n<p>Every good record of these files was used.</p>\n</section>\n";
}

// writtenAt is passed in rather than read from a clock, so the same input gives the same footer.
std::string PageEnd(const LocalTime& writtenAt) {
    return "<footer>Written by ventrolo-report on " + DateText(writtenAt) + " at " +
           TimeText(writtenAt) + " (local time). Times of the records between the daily header "
           "records are those of their five-minute update.</footer>\n</body>\n</html>\n";
}

}  // namespace vtl
