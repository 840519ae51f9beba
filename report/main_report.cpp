// ventrolo-report --dir DIR --out OUTDIR [--units us|metric]: the station directory's weather
// logs as a static page set (index.html, year.html) in OUTDIR. Status 0 when the pages were
// written (files read only in part are named on the pages and on standard error), 2 when the
// station directory cannot be read or a page cannot be written, 64 on a wrong command line.
#include <cstdio>
#include <string>

#include "report/WriteReport.h"
#include "util/Error.h"

namespace {

int Usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "ventrolo-report: %s\n", problem.c_str());
    std::fputs("usage: ventrolo-report --dir DIR --out OUTDIR [--units us|metric]\n", stderr);
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, out, units = "us";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs("usage: ventrolo-report --dir DIR --out OUTDIR [--units us|metric]\n"
                       "       ventrolo-report --help | --version\n"
                       "Writes index.html and year.html from the weather logs in DIR.\n"
                       "Exit status: 0 written, 2 directory or pages unusable, 64 usage.\n",
                       stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("ventrolo-report %s\n", VENTROLO_VERSION);
            return 0;
        }
        std::string* target = arg == "--dir" ? &dir : arg == "--out" ? &out : arg == "--units" ? &units : nullptr;
        if (target == nullptr) return Usage("unknown argument " + arg);
        if (i + 1 >= argc) return Usage("option " + arg + " needs a value");
        *target = argv[++i];
    }
    if (dir.empty() || out.empty()) return Usage("--dir and --out are needed");
    std::optional<vtl::UnitSystem> system = vtl::ParseUnitSystem(units);
    if (!system) return Usage("--units is us or metric, not " + units);

    try {
        vtl::ReportResult result = vtl::WriteReport(dir, out, vtl::ReportUnits{*system});
        for (const vtl::FileNote& note : result.notes)
            std::fprintf(stderr, "ventrolo-report: %s: %s\n", note.file.c_str(), note.text.c_str());
    } catch (const vtl::VentroloError& error) {
        std::fprintf(stderr, "ventrolo-report: %s (%s)\n", error.Detail().c_str(),
                     vtl::ErrorCodeText(error.Code()).c_str());
        return 2;
    }
    return 0;
}
