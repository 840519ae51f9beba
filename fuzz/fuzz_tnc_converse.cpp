// Fails when a control character other than the line's final CR reaches the TNC inside a
// converse line: received text must never become a TNC command.
#include "fuzz/TncLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vtl::fuzz::FuzzProgram rig;
    vtl::fuzz::FeedTnc(rig, data, size);
    rig.sim.Advance(0.01);
    vtl::fuzz::CheckConverseLines(rig.tnc->Received());
    return 0;
}
