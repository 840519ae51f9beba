// The heard-weather format table on any information field: the table's choice and every format
// that says it applies. A field the report takes is made of the packet's value characters, never
// of control characters (the report's texts go on the screen and into TBEACON.VTL).
#include <cstdint>
#include <optional>
#include <string>

#include "aprs/WxReport.h"
#include "util/FileText.h"

namespace {

void CheckTexts(const vtl::WxReport& report) {
    for (const std::string* text :
         {&report.time, &report.Direction, &report.Wind, &report.Gust, &report.Temp,
          &report.RainHour, &report.Rain, &report.Pressure, &report.Humidity, &report.Inside})
        for (char c : *text)
            if (vtl::IsFileControl(static_cast<unsigned char>(c))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string info(reinterpret_cast<const char*>(data), size);
    const std::string clockTime = "221015";
    if (const std::optional<vtl::WxReport> report = vtl::ReadWxReport(info, clockTime))
        CheckTexts(*report);
    for (const vtl::WxFormat& format : vtl::WxFormats()) {
        if (!format.applies(info)) continue;
        if (const std::optional<vtl::WxReport> report = format.parse(info, clockTime))
            CheckTexts(*report);
    }
    return 0;
}
