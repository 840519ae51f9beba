// What every fuzz target runs the program on: the simulated platform with a scripted TNC on
// COM1 and a station on COM2, a station directory of this process (emptied now and then so
// that files cannot grow without end), a good station record, and the error trap around each
// step as the main loop has it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "program/ErrorTrap.h"
#include "program/Program.h"
#include "program/ProgramExit.h"
#include "program/TncControls.h"
#include "program/TransmitQueue.h"
#include "platform/ScriptedDevice.h"
#include "platform/SimPlatform.h"
#include "station/RecordInHand.h"
#include "util/Error.h"

namespace vtl::fuzz {

inline const std::string& StationDir() {
    static const std::string dir = [] {
        // In memory where there is such a place: the targets write files in every run.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vtl-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }();
    static int runs = 0;
    if (++runs % 1000 == 0) {
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            std::filesystem::remove_all(entry.path());
    }
    return dir;
}

inline std::string GoodRecord() { return "\n&CR&" + std::string(112 * 4, '0'); }

struct FuzzProgram {
    FuzzProgram() {
        program.paths.stationDir = StationDir();
        program.config.MyCall = "N0CALL   ";
        program.config.RemoteControlCode = "ZQX";
        program.config.LogFileName = "WX.LOG";
        program.config.TncPortName = "COM1";
        program.CurrentDate = "12-22-2026";
        program.StationPortName = "COM2";
        sim.AttachDevice("COM1", tnc);
        sim.AttachDevice("COM2", station);
        program.tncPort = sim.OpenSerial("COM1", 9600, 8192);
        program.stationPort = sim.OpenSerial("COM2", 2400, 16382);
        TakeStationRecord(program, GoodRecord());
        program.acceptedRecord = program.StationRecord;
        program.RecordLength = static_cast<int>(program.StationRecord.size());
        program.screen.SetTextWindow(15, 22);
        program.screen.MoveCursor(15, 1);
    }

    // One step of the program, with the main loop's handling of what it raises.
    template <typename Step>
    void Run(Step step) {
        try {
            step();
        } catch (const VentroloError& error) {
            ErrorTrap(program, error.Code());
        } catch (const SimulationEnd&) {
            // A wait nothing could end: the real program would wait for input.
        }
    }

    SimPlatform sim{WallTime{1798000000, 0}};  // December 2026
    std::shared_ptr<ScriptedDevice> tnc = std::make_shared<ScriptedDevice>();
    std::shared_ptr<ScriptedDevice> station = std::make_shared<ScriptedDevice>();
    Program program{sim};
};

// What the transmit queue holds goes out as its pauses pass (held packets wait for the end of
// a session: they are written once the flags say nobody is connected).
template <typename Rig>
void FinishWrites(Rig& rig) {
    rig.program.StationConnected = 0;
    for (int i = 0; i < 64 && !rig.program.transmit.Idle(); ++i) {
        rig.sim.Advance(0.5);
        rig.Run([&] { rig.program.transmit.Serve(); });
    }
}

// The flags a connection and the options set, from one byte.
inline void SetFlags(Program& program, std::uint8_t flags) {
    program.StationConnected = flags & 1;
    program.UnconnectedCommands = (flags >> 1) & 1;
    program.WxNodeOff = (flags >> 2) & 1 ? -1 : 0;
    program.ReceiveOnlyMode = (flags >> 3) & 1;
    program.WxQueryAnswerOff = (flags >> 4) & 1;
    program.BeaconOn = (flags >> 5) & 1 ? -1 : 0;
    program.ConnectTimerOn = (flags >> 6) & 1;
    program.config.RemoteControlCode = (flags >> 7) & 1 ? "" : "ZQX";
}

// Every line the TNC received must be free of control characters but its CR, unless it is the
// program's own Ctrl+C line: otherwise received text reached the TNC as a command.
inline void CheckConverseLines(const std::string& received) {
    std::size_t start = 0;
    for (std::size_t end; (end = received.find('\r', start)) != std::string::npos;
         start = end + 1) {
        if (end - start == 1 && received[start] == '\x03') continue;
        for (std::size_t i = start; i < end; ++i)
            if (IsTncControl(received[i])) __builtin_trap();
    }
    for (std::size_t i = start; i < received.size(); ++i)
        if (IsTncControl(received[i])) __builtin_trap();
}

}  // namespace vtl::fuzz
