#include "aprs/BeaconSchedule.h"

#include "aprs/TncLineValue.h"
#include "aprs/WeatherBeacon.h"
#include "program/Program.h"
#include "program/TransmitQueue.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

void BeaconTick(Program& program) {
    if (program.BeaconInterval == 0) return;
    // While a station is connected the count keeps growing, so the beacon goes out at the
    // first update after it has left.
    if (program.BeaconCycleCount < program.BeaconInterval - 1 || program.StationConnected == 1) {
        ++program.BeaconCycleCount;
        return;
    }
    SendWeatherBeacon(program);
    program.BeaconCycleCount = 0;
}

int QueryAnswerDelay(std::mt19937& random) {
    double r = std::generate_canonical<double, 32>(random);
    if (r >= 1.0) r = 0.0;  // older libraries can round up to 1
    return static_cast<int>(RoundToInteger(FloorOf(r * 15) + 1));
}

bool AnswerWxQuery(Program& program, const TncLineValue& line) {
    if (TextFind(UpperText(line.text), "?WX?") == 0 || program.WxNodeOff == -1) return false;
    if (program.WxQueryAnswerOff == 0 && program.WxQueryAnswered == 0) {
        // Spreads the answers of the stations that heard the same query; the loop runs on
        // through the delay.
        SendWeatherBeacon(program, PauseSeconds(QueryAnswerDelay(program.random)));
        program.BeaconCycleCount = 0;
        program.keyText.clear();
        program.WxQueryAnswered = 1;
    }
    return true;
}

}  // namespace vtl
