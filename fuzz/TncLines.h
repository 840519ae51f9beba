// TNC characters and lines: the first byte sets the connection flags, the rest arrives at the
// TNC port and is taken one character per pass as the main loop does. Then the tables are
// saved as at an update, and no station file may hold a control character from the input.
#pragma once

#include "app/TncLine.h"
#include "aprs/HeardWeather.h"
#include "aprs/PacketMonitor.h"
#include "fuzz/StationFiles.h"
#include "fuzz/FuzzProgram.h"
#include "program/TransmitQueue.h"

namespace vtl::fuzz {

inline void FeedTnc(FuzzProgram& rig, const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    SetFlags(rig.program, data[0]);
    rig.tnc->SendNow(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    rig.sim.Advance(0.01);
    for (int passes = 0; passes < 8192 && rig.program.tncPort->Waiting() > 0; ++passes) {
        rig.Run([&] {
            CheckConnectTimeout(rig.program, "");
            HandleTncCharacter(rig.program);
            CheckDisconnect(rig.program);
            rig.program.transmit.Serve();
        });
    }
    FinishWrites(rig);
    rig.Run([&] {
        SaveHeardWxLines(rig.program);
        SaveTrafficTable(rig.program);
        SaveHeardWxExtremes(rig.program);
    });
    CheckStationFiles(rig.program.paths.stationDir);
}

}  // namespace vtl::fuzz
