// TNC text through every line consumer: monitor, heard weather, messages, WxNode, connects.
#include "fuzz/TncLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vtl::fuzz::FuzzProgram rig;
    vtl::fuzz::FeedTnc(rig, data, size);
    return 0;
}
