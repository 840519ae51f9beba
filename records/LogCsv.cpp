#include <optional>

#include "records/LogReader.h"

namespace vtl {

namespace {
std::string Cell(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}
}  // namespace

std::string LogCsvHeader() {
    return "record,date,time,gust_sector,gust_kmh,outdoor_f,indoor_f,rain_today,"
           "pressure_inhg100,humidity,humidity_2\n";
}

std::string LogCsvLine(const LogRow& row) {
    const LogValues& v = row.values;
    std::string line = row.header ? "header," : "update,";
    line += row.when ? DateText(*row.when) + "," + TimeText(*row.when) + "," : ",,";
    for (const std::optional<int>* value : {&v.gustSector, &v.gustKmh, &v.outdoorF, &v.indoorF,
                                            &v.rainToday, &v.pressureHundredths, &v.humidity}) {
        line += Cell(*value) + ",";
    }
    return line + Cell(v.secondHumidity) + "\n";
}

}  // namespace vtl
