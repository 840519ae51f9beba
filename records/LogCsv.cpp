/*
 * Turns one decoded log row into one CSV line whose cells follow the order of the header's column
 * names. A row's long-term rain, mask and offset have no column.
 */
#include <cstdio>
#include <optional>

#include "records/LogReader.h"

namespace vtl {

namespace {
// A missing value gives an empty cell, which keeps it distinct from a real 0.
std::string Cell(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

std::string IsoDate(const LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}
}  // namespace

std::string LogCsvHeader() {
    return "record,date,time,gust_sector,gust_kmh,outdoor_f,indoor_f,rain_today,"
           "pressure_inhg100,humidity,humidity_2\n";
}

std::string LogCsvLine(const LogRow& row, LogDateStyle dates) {
    const LogValues& v = row.values;
    std::string line = row.header ? "header," : "update,";
    if (row.when) {
        line += dates == LogDateStyle::Iso ? IsoDate(*row.when) : DateText(*row.when);
        line += "," + TimeText(*row.when) + ",";
    } else {
        // Without a time, both the date and the time cell stay empty, so the values keep their
        // columns.
        line += ",,";
    }
    // This order must match LogCsvHeader; the second humidity follows separately because no comma
    // comes after it.
    for (const std::optional<int>* value : {&v.gustSector, &v.gustKmh, &v.outdoorF, &v.indoorF,
                                            &v.rainToday, &v.pressureHundredths, &v.humidity}) {
        line += Cell(*value) + ",";
    }
    return line + Cell(v.secondHumidity) + "\n";
}

}  // namespace vtl
