// Records are framed by length alone: the first record fixes RecordLength, and every later
// record is RecordLength + 1 characters (line feed, header, fields, carriage return). A damaged
// or shifted record fails a header check one step later and is replaced by whole-line reads.
#include "station/StationLink.h"

#include <cctype>
#include <limits>
#include <utility>

#include "program/Program.h"
#include "program/ProgramExit.h"
#include "station/RecordDecoding.h"
#include "station/RecordInHand.h"
#include "station/StationRecordLayout.h"
#include "util/Error.h"

namespace vtl {

namespace {
constexpr int NominalRecordSize = 454;  // line feed, header, 112 fields, carriage return
}  // namespace

void OpenStationPort(Program& program) {
    program.stationPort =
        program.platform.OpenSerial(program.StationPortName, StationBaud, StationBufferCapacity);
}

void FindStation(Program& program) {
    Platform& platform = program.platform;
    platform.ConsoleWrite("Looking for U-2000 port...\n");
    const double start = platform.MonotonicSeconds();
    while (program.stationPort->Waiting() == 0) {
        if (platform.MonotonicSeconds() - start > 20.0) {
            // What to look at: the device, its speed, and the mode the station must send in.
            platform.ConsoleWrite("No data at " + program.StationPortName + " (" +
                                  program.stationPort->Device() + ", " +
                                  std::to_string(StationBaud) +
                                  " baud 8N1): the station must send its complete record mode "
                                  "(CLEAR+RAIN).\n");
            throw ProgramExit{exitcode::NoStationData, {}};
        }
        if (!platform.PollKey().empty()) throw ProgramExit{exitcode::KeyWhileSearching, {}};
        if (platform.TerminationRequested()) throw ProgramExit{exitcode::Normal, {}};
        platform.WaitUntil(start + 20.0 + TickSeconds);
    }
}

// Two record times (10 bits a character) of silence: a station that falls silent, or a device
// that goes away, mid-record hands the program back to the loop instead of holding it.
double StationSilenceLimit(const Program& program) {
    const int characters = program.RecordLength > 0 ? program.RecordLength + 1 : NominalRecordSize;
    return 2.0 * characters * 10.0 / StationBaud;
}

std::string ReadStationLine(Program& program) {
    return ReadSerialLine(program.platform, *program.stationPort, StationSilenceLimit(program));
}

void ResyncStationRecord(Program& program) {
    TakeStationRecord(program, ReadStationLine(program));
    TakeStationRecord(program, ReadStationLine(program));
    program.stationRecordAt = program.platform.MonotonicSeconds();
    // What the loop held of a record is out of place now.
    program.StationBuffer.clear();
    program.stationResync = Program::StationResync::None;
}

namespace {

using Resync = Program::StationResync;

// Framed as a record: its header, then only hexadecimal digits and the dashes of missing fields
// up to its end. Anything else is a record that lost its place (or another output mode), which
// is not handed on to be decoded.
bool LooksFramed(const std::string& record) {
    if (record.size() < 3 || record.compare(1, 2, "&C") != 0) return false;
    for (auto at = static_cast<std::size_t>(stationpos::FirstField - 1); at < record.size(); ++at) {
        const auto c = static_cast<unsigned char>(record[at]);
        if (!std::isxdigit(c) && c != '-' && !(c == '\r' && at + 1 == record.size())) return false;
    }
    return true;
}

constexpr bool MidLine = false;

void StartResync(Program& program, bool atLineStart) {
    program.StationBuffer.clear();
    program.stationResync = atLineStart ? Resync::ReadLine : Resync::SkipLine;
}

void TakeRecord(Program& program, std::string record, void (*showRecord)(Program&)) {
    if (!LooksFramed(record)) return StartResync(program, record.ends_with('\r'));
    TakeStationRecord(program, std::move(record));
    program.stationRecordAt = program.platform.MonotonicSeconds();
    DecodeStationValues(program);
    showRecord(program);
}

// One character while the framing is being found again (what ResyncStationRecord does with
// its waits, a character at a time).
void TakeResyncCharacter(Program& program, char c, void (*showRecord)(Program&)) {
    if (c != '\r') {
        if (program.stationResync == Resync::ReadLine) program.StationBuffer += c;
        return;
    }
    if (program.stationResync == Resync::SkipLine) {
        program.stationResync = Resync::ReadLine;
        return;
    }
    program.stationResync = Resync::None;
    TakeRecord(program, std::exchange(program.StationBuffer, {}), showRecord);
}

bool MidRecord(const Program& program) {
    return program.stationResync != Resync::None || !program.StationBuffer.empty();
}

}  // namespace

double StationSilenceDeadline(const Program& program) {
    if (!program.stationPort || !MidRecord(program) || program.stationCharAt < 0)
        return std::numeric_limits<double>::infinity();
    return program.stationCharAt + StationSilenceLimit(program);
}

void ResyncUnlessWhole(Program& program) {
    if (!program.stationPort) return;  // no serial station: no record to wait for
    if (!RecordIsWhole(program)) ResyncStationRecord(program);
}

void PollStationPort(Program& program, void (*showRecord)(Program&)) {
    if (!program.stationPort) return;  // a reopen after the shell failed; the trap logged it
    SerialPort& port = *program.stationPort;
    bool took = false;
    while (port.Waiting() > 0) {
        int c = port.ReadChar();
        if (c < 0) break;
        took = true;
        program.stationCharAt = program.platform.MonotonicSeconds();
        if (program.stationResync != Resync::None) {
            TakeResyncCharacter(program, static_cast<char>(c), showRecord);
            continue;
        }
        program.StationBuffer += static_cast<char>(c);
        if (static_cast<int>(program.StationBuffer.size()) > program.RecordLength) {
            if (!RecordHasHeader(program)) {
                program.screen.Print({"Re-initializing..."});
                StartResync(program, MidLine);
                continue;
            }
            std::string record = std::exchange(program.StationBuffer, {});
            // The sign of a station that lost its place, once until a record is framed again.
            if (!LooksFramed(record)) program.screen.Print({"Re-initializing..."});
            TakeRecord(program, std::move(record), showRecord);
        }
    }
    if (!took && program.platform.MonotonicSeconds() >= StationSilenceDeadline(program)) {
        StartResync(program, MidLine);
        program.stationCharAt = -1;
        RaiseError(err::DeviceTimeout, port.Name() + ": silent in the middle of a line");
    }
    // Until the rest of the record can have come there is nothing to do for it. Only new
    // characters restart that count: passes without them must not put it off.
    if (took && program.RecordLength > 0) {
        port.ExpectCharacters(program.stationResync != Resync::None
                                  ? 0
                                  : program.RecordLength + 1 -
                                        static_cast<int>(program.StationBuffer.size()));
    }
}

}  // namespace vtl
