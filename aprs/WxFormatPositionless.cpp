// The positionless weather report: "_", month, day, hour and minute ("MMDDHHMM"), then the
// lettered fields with the wind as "c" (direction) and "s" (speed):
// "_10090556c220s004g005t077r000p000P000h50b09900".
#include <cctype>

#include "aprs/WxFields.h"
#include "aprs/WxReport.h"

namespace vtl {

namespace {
constexpr std::size_t StampEnd = 9;
}  // namespace

std::optional<WxReport> ParseWxFormatPositionless(const std::string& info,
                                                  const std::string& /*clockTime*/) {
    if (info.size() < StampEnd) return std::nullopt;
    for (std::size_t i = 1; i < StampEnd; ++i)
        if (!std::isdigit(static_cast<unsigned char>(info[i]))) return std::nullopt;
    WxReport report;
    report.time = info.substr(3, 6);  // day, hour, minute
    if (!TakeWxFields(report, ReadWxFields(std::string_view(info).substr(StampEnd), WxStart::Fields)))
        return std::nullopt;
    return report;
}

}  // namespace vtl
