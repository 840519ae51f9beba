// The saved tables read at start-up: TRAFFIC.VTL, TBEACON.VTL and RBEACON.VTL (first byte),
// each table left within its bounds.
#include <fstream>

#include "aprs/HeardWeather.h"
#include "aprs/PacketMonitor.h"
#include "program/TrafficTable.h"
#include "fuzz/FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vtl::fuzz::FuzzProgram rig;
    static const char* names[] = {"TRAFFIC.VTL", "TBEACON.VTL", "RBEACON.VTL"};
    const int which = data[0] % 3;
    const std::string path = rig.program.paths.File(std::string("in-") + names[which]);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    rig.Run([&] {
        if (which == 0) vtl::LoadTrafficTable(rig.program, path);
        if (which == 1) vtl::LoadHeardWxLines(rig.program, path);
        if (which == 2) vtl::LoadHeardWxExtremes(rig.program, path);
    });
    // What was loaded must be within the tables' bounds.
    const int count = rig.program.TrafficTable.TrafficCount;
    if (count < 0 || count > vtl::TrafficTableSize) __builtin_trap();
    return 0;
}
