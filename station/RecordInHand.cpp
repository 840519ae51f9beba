/*
 * Keeps a record's text and its parsed reading in step inside Program: TakeStationRecord replaces
 * both and ZeroRainToday changes both, while the tests between them look only at the text.
 */
#include "station/RecordInHand.h"

#include "program/Program.h"
#include "station/RecordDecoding.h"
#include "station/StationRecordLayout.h"
#include "util/Text.h"

namespace vtl {

namespace {
const std::string HeaderMark(stationpos::HeaderMark);
const int HeaderMarkLength = static_cast<int>(HeaderMark.size());
}  // namespace

void TakeStationRecord(Program& program, std::string record) {
    // Must come before the move below, after which `record` no longer holds the text to parse.
    program.stationReading = ReadingOfRecord(record);
    program.StationRecord = std::move(record);
}

bool RecordHasHeader(const Program& program) {
    return TextSlice(program.StationRecord, stationpos::Header, HeaderMarkLength) == HeaderMark;
}

bool RecordShowsCompleteMode(const Program& program) {
    // A result of 0 means the mark was not found.
    return TextFind(program.StationRecord, HeaderMark) != 0;
}

bool RecordIsWhole(const Program& program) {
    return RecordHasHeader(program) &&
           static_cast<int>(program.StationRecord.size()) >= program.RecordLength;
}

void ZeroRainToday(Program& program) {
    program.stationReading.rainTodayHundredthsIn = 0;
    std::string& record = program.StationRecord;
    // A text too short to reach the field stays as it is; the reading is zeroed regardless.
    if (static_cast<int>(record.size()) >= stationpos::RainToday)
        record = OverwriteText(record, stationpos::RainToday, stationpos::ValueDigits, "0000");
}

}  // namespace vtl
