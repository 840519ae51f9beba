// Records are framed by length alone: the first record fixes RecordLength, and every later
// record is RecordLength + 1 characters (line feed, header, fields, carriage return). A damaged
// or shifted record fails a header check one step later and is replaced by whole-line reads.
#include "station/StationLink.h"

#include "program/Program.h"
#include "program/ProgramExit.h"
#include "station/RecordDecoding.h"
#include "station/RecordInHand.h"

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
        program.StationBuffer += static_cast<char>(c);
        if (static_cast<int>(program.StationBuffer.size()) > program.RecordLength) {
            if (!RecordHasHeader(program)) {
                program.screen.Print({"Re-initializing..."});
                ResyncStationRecord(program);
                program.StationBuffer = program.StationRecord;
            }
            TakeStationRecord(program, std::move(program.StationBuffer));
            program.StationBuffer.clear();
            program.stationRecordAt = program.platform.MonotonicSeconds();
            DecodeStationValues(program);
            showRecord(program);
        }
    }
    // Until the rest of the record can have come there is nothing to do for it. Only new
    // characters restart that count: passes without them must not put it off.
    if (took && program.RecordLength > 0) {
        port.ExpectCharacters(program.RecordLength + 1 -
                              static_cast<int>(program.StationBuffer.size()));
    }
}

}  // namespace vtl
