// The WxNode interpreter on one line: the first byte sets the flags, the rest is the line.
#include "aprs/TncLineValue.h"
#include "fuzz/FuzzProgram.h"
#include "wxnode/CommandInterpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vtl::fuzz::FuzzProgram rig;
    vtl::fuzz::SetFlags(rig.program, data[0]);
    rig.program.HeardWeather.HeardWxLines[1] = "10:15 W1AAA      270/005   45";
    rig.program.ConnectLog[1] = "W1AAA [12/22/26 10:15:02]\r";
    const vtl::TncLineValue line =
        vtl::ParseTncLine(std::string(reinterpret_cast<const char*>(data + 1), size - 1) + "\r");
    rig.Run([&] { vtl::InterpretCommandLine(rig.program, line); });
    vtl::fuzz::FinishWrites(rig);
    vtl::fuzz::CheckConverseLines(rig.tnc->Received());
    return 0;
}
