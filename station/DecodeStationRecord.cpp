#include <cctype>
#include <string_view>

#include "program/Program.h"
#include "station/RecordDecoding.h"
#include "station/RecordInHand.h"
#include "station/StationLink.h"
#include "station/StationRecordLayout.h"
#include "station/WeatherFromReading.h"
#include "util/Error.h"

namespace vtl {

namespace {

constexpr int MaxAttempts = 3;

// Each field four hexadecimal digits or "----": a record of anything else (a station that
// lost its framing, line noise) is no weather at all.
bool FieldsAreHex(const std::string& record) {
    constexpr auto first = static_cast<std::size_t>(stationpos::FirstField - 1);
    constexpr auto end = static_cast<std::size_t>(stationpos::LastPosition);
    constexpr auto digits = static_cast<std::size_t>(stationpos::ValueDigits);
    // Whole fields only: the carriage return that framing by length takes along is no field.
    for (std::size_t at = first; at + digits <= record.size() && at < end; at += digits) {
        const std::string_view field = std::string_view(record).substr(at, digits);
        if (field == stationpos::MissingValue) continue;
        for (char c : field)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void DecodeUntilAccepted(Program& program) {
    for (int attempt = 1;; ++attempt) {
        if (!RecordHasHeader(program)) {
            program.screen.Print({"Bad Dat$ at Update"});
            ResyncStationRecord(program);
        }
        if (FieldsAreHex(program.StationRecord) && AcceptStationReading(program)) break;
        // A station that sends nothing else must not hold the loop for ever.
        if (attempt == MaxAttempts) RaiseError(err::DeviceFault, "no usable station record");
        ResyncStationRecord(program);
    }
    program.acceptedRecord = program.StationRecord;
}

}  // namespace

void DecodeStationValues(Program& program) {
    try {
        DecodeUntilAccepted(program);
    } catch (const VentroloError&) {
        // The update cycle decodes the record again: it must be the last one accepted.
        if (!program.acceptedRecord.empty()) TakeStationRecord(program, program.acceptedRecord);
        throw;
    }
}

}  // namespace vtl
