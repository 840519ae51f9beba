// Alt+D: the operator's shell. The station port is closed for its duration; afterwards two whole
// lines put the record framing back in step with the station. The TNC port stays open and its
// input waits in the port's buffer.
#include "app/KeyboardCommands.h"
#include "program/PortTrace.h"
#include "program/Program.h"
#include "program/Windows.h"
#include "screen/ScreenLayout.h"
#include "station/RecordDecoding.h"
#include "station/SensorStationLink.h"
#include "station/StationLink.h"
#include "ui/StationView.h"

namespace vtl {

void DosShell(Program& program) {
    program.screenClock.ClockSwitch(ClockOff);
    SaveScreen(program);
    program.stationPort.reset();
    program.platform.RunShell();
    auto giveScreenBack = [&program] {
        RestoreScreen(program);
        program.screenClock.ClockSwitch(program.ClockEnabled == 1);
    };
    // A port that cannot be opened again still leaves the loop its own screen.
    try {
        if (!HasSensorStation(program)) {
            OpenStationPort(program);
            TracePort(program, program.stationPort, "station");
            ResyncStationRecord(program);
        }
    } catch (...) {
        giveScreenBack();
        throw;
    }
    giveScreenBack();
    program.screen.SetTextWindow(MonitorTop, MonitorBottom);
    program.screen.MoveCursor(11, 1);
    DecodeStationRecord(program);
    program.StationBuffer.clear();
}

}  // namespace vtl
