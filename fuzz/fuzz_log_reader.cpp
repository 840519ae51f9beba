// The binary weather log as the log reader takes it, every row then written as CSV.
#include <cstdint>
#include <string_view>

#include "records/LogReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vtl::LogReadResult log =
        vtl::ReadWeatherLog(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t total = 0;
    for (const vtl::LogRow& row : log.rows) total += vtl::LogCsvLine(row).size();
    if (log.rows.size() > size) __builtin_trap();  // every row takes at least one byte
    return total == static_cast<std::size_t>(-1);
}
