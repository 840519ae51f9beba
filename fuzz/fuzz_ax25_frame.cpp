// AX.25 frames as KISS and AGW carry them: any bytes decode or are refused, and a frame that
// decodes comes back the same from its encoding, its monitor line's header plain text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tnc/Ax25Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<vtl::Ax25Frame> frame = vtl::DecodeAx25Frame(bytes);
    if (!frame) return 0;
    if (frame->digipeaters.size() > vtl::MaxDigipeaters) __builtin_trap();
    const std::optional<vtl::Ax25Frame> back = vtl::DecodeAx25Frame(vtl::EncodeAx25Frame(*frame));
    if (!back || *back != *frame) __builtin_trap();
    // The addresses are letters and digits: nothing of the header can act on a terminal.
    const std::string line = vtl::MonitorText(*frame);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) __builtin_trap();
    for (std::size_t i = 0; i < colon; ++i)
        if (static_cast<unsigned char>(line[i]) < 0x20) __builtin_trap();
    return 0;
}
