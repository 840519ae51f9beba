// Sensor input: the input's lines as rtl_433 output through the sensor source (JSON reader,
// sensor choice, rain counter, highs and lows) and the reading; the whole input as SENSORS.VTL
// and as a saved state.
#include <cstddef>
#include <cstdint>
#include <string>

#include "station/SensorMap.h"
#include "station/SensorSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    vtl::SensorSource source(vtl::ParseSensorMap(input).map);
    vtl::LocalTime at;
    at.year = 2027;
    at.month = 1;
    at.day = 2;
    double now = 0;
    std::size_t from = 0;
    while (from <= input.size()) {
        std::size_t end = input.find('\n', from);
        if (end == std::string::npos) end = input.size();
        source.TakeLine(std::string_view(input).substr(from, end - from), (end - from) % 2 == 1,
                        now, at);
        now += 61;
        at.hour = static_cast<int>(now / 3600) % 24;
        at.minute = static_cast<int>(now / 60) % 60;
        from = end + 1;
    }
    (void)source.Reading(now, at);
    vtl::SensorSource restored;
    (void)restored.LoadState(input);
    (void)restored.LoadState(source.SaveState());
    return 0;
}
