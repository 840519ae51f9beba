// ventrolo-log FILE: the binary weather log as CSV on standard output, one row per record.
// Status 0 when the whole file was read, 1 when it ends in a damaged or truncated record (the
// good rows before it are printed), 2 when it cannot be read, 64 on a wrong command line.
#include <cstdio>
#include <string>

#include "records/LogReader.h"
#include "util/Error.h"
#include "util/File.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: ventrolo-log FILE\n", stderr);
        return 64;
    }
    std::string path = argv[1];
    std::string bytes;
    try {
        vtl::File file(path, vtl::File::Mode::Read);
        bytes = file.ReadAll();
    } catch (const vtl::VentroloError& e) {
        std::fprintf(stderr, "ventrolo-log: %s: %s\n", path.c_str(),
                     vtl::ErrorCodeText(e.Code()).c_str());
        return 2;
    }

    vtl::LogReadResult result = vtl::ReadWeatherLog(bytes);
    std::string out = vtl::LogCsvHeader();
    for (const vtl::LogRow& row : result.rows) out += vtl::LogCsvLine(row);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    if (!result.Complete()) {
        std::fprintf(stderr, "ventrolo-log: %s: %s; %zu good records before it\n", path.c_str(),
                     result.error.c_str(), result.rows.size());
        return 1;
    }
    return 0;
}
