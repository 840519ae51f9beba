/*
 * Picks the record decoder by whether a sensor station is present, and redraws the panel after
 * decoding and again once the cycle has advanced.
 */
#include "ui/StationView.h"

#include "station/RecordDecoding.h"
#include "station/SensorStationLink.h"
#include "station/UpdateCycle.h"
#include "ui/Panel.h"

namespace vtl {

void DecodeStationRecord(Program& program) {
    if (HasSensorStation(program))
        ReadSensorStation(program);
    else
        DecodeStationValues(program);
    DrawPanel(program);
}

void RunUpdateCycle(Program& program) {
    DecodeStationRecord(program);
    AdvanceUpdateCycle(program);
    DrawPanel(program);
}

}  // namespace vtl
