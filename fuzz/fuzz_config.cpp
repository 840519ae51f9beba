// The configuration and the optional files beside it: Q7WX.CFG, FKEYS.VTL and LOC.VTL, the
// first byte choosing which one the rest is.
#include <fstream>

#include "config/LoadConfig.h"
#include "config/FunctionKeys.h"
#include "program/Settings.h"
#include "fuzz/FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vtl::fuzz::FuzzProgram rig;
    static const char* names[] = {"Q7WX.CFG", "FKEYS.VTL", "LOC.VTL"};
    const int which = data[0] % 3;
    const std::string path = rig.program.paths.File(names[which]);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    rig.Run([&] {
        if (which == 0) {
            vtl::ConfigSettings settings;
            vtl::LoadConfig(rig.sim, path, settings);
        } else if (which == 1) {
            vtl::LoadFunctionKeys(rig.program);
        } else {
            vtl::LoadLocations(rig.program);
        }
    });
    return 0;
}
