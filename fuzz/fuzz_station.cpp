// The station link: the first half of the input as a held record through the decoder and the
// update cycle, the rest as the byte stream that the framing cuts into records.
#include "fuzz/FuzzProgram.h"
#include "station/StationLink.h"
#include "ui/Panel.h"
#include "ui/StationView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vtl::fuzz::FuzzProgram rig;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t half = input.size() / 2;
    rig.Run([&] {
        vtl::TakeStationRecord(rig.program, input.substr(0, half));
        vtl::DecodeStationRecord(rig.program);
        vtl::RunUpdateCycle(rig.program);
    });
    rig.station->SendNow(input.substr(half));
    rig.sim.Advance(0.01);
    for (int passes = 0; passes < 64 && rig.program.stationPort->Waiting() > 0; ++passes)
        rig.Run([&] { vtl::PollStationPort(rig.program, vtl::DrawPanel); });
    return 0;
}
