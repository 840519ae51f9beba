/*
 * Connects the sensor source and its line feed to the program. OpenSensorStation comes first: it
 * sets sensorSource, and the functions that work on the running station do nothing without it.
 * PollSensorStation then moves waiting lines into the source, writes newly chosen sensors, watches
 * for loss and return, and refreshes the reading; AwaitFirstSensor runs the same poll at the
 * start, without drawing. Ages are measured on the platform's monotonic clock, dates and days on
 * the program's clock.
 */
#include "station/SensorStationLink.h"

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "program/ErrorTrap.h"
#include "program/Program.h"
#include "program/ProgramExit.h"
#include "program/StatusLine.h"
#include "station/SensorSource.h"
#include "station/WeatherFromReading.h"
#include "util/CivilDays.h"
#include "util/DateTimeText.h"
#include "util/Error.h"
#include "util/File.h"
#include "util/FileUtil.h"

namespace vtl {

namespace {

constexpr std::size_t MaxSmallFile = 64 * 1024;
constexpr std::uintmax_t MaxChildLog = 1024 * 1024;

std::optional<std::string> ReadSmallFile(const std::string& path) {
    if (FileExists(path) == 0) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // The buffer has the full allowed size and is cut to what was read. A longer file is cut off
    // at 65536 bytes, and a file that exists but cannot be opened gives an empty text, not an
    // empty optional.
    std::string text(MaxSmallFile, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

void Record(Program& program, const std::string& text) {
    const LocalTime now = program.clock.Now();
    AppendErrorRecord(program, text + " " + DateText(now) + " " + TimeText(now) + "\r\n");
}

bool StationDownNow(Program& program) {
    // A feed that is down counts at once, while silent sensors count only after StaleSeconds.
    return program.sensorFeed->Down() ||
           program.sensorSource->Sensors().Down(program.platform.MonotonicSeconds());
}

void RecordLoss(Program& program) {
    Record(program, "WX DOWN sensors not heard");
    // Remembered so that a return is recorded only after a loss that was recorded.
    program.sensorDownRecorded = true;
}

// True when row 24 changed (its redraw takes the panel's bars with it).
bool WatchHealth(Program& program) {
    const bool down = StationDownNow(program);
    // Only a change goes further, so a long silence gives one record and not one per poll.
    if (down == program.sensorStationDown) return false;
    program.sensorStationDown = down;
    if (down) {
        RecordLoss(program);
    } else if (program.sensorDownRecorded) {  // not the first sensors heard at the start
        Record(program, "WX BACK sensors heard");
        program.sensorDownRecorded = false;
    }
    RedrawStatusLineInPlace(program);
    return true;
}

void WriteChosenSensors(Program& program) {
    // The call clears the mark, so polls between two changes do not touch the file.
    if (!program.sensorSource->Sensors().TakeMapChanged()) return;
    const std::string path = program.paths.File(SensorMapFile);
    const std::optional<std::string> existing = ReadSmallFile(path);
    // An existing file is replaced only when IsChosenSensorsText recognises it. Any other text
    // stays, even if it was put there while the program was running.
    if (existing && !IsChosenSensorsText(*existing)) return;
    try {
        ReplaceFile(path, ChosenSensorsText(program.sensorSource->Sensors().Map()));
    } catch (const VentroloError& error) {
        // A failed write is recorded and the program goes on with the choice it holds in memory.
        Record(program, std::string(SensorMapFile) + " not written: " + error.Detail());
    }
}

}  // namespace

// `error` is set only when the result is empty. Forms that fail their own test fall through to the
// common message at the end.
std::optional<SensorStationChoice> ParseStationChoice(const std::string& text, std::string& error) {
    SensorStationChoice choice;
    if (text == "rtl433") {
        choice.command = DefaultRtl433Command;
        return choice;
    }
    // The prefix is 7 characters long, so a bare "rtl433:" without a command is refused.
    if (text.rfind("rtl433:", 0) == 0 && text.size() > 7) {
        choice.command = text.substr(7);
        return choice;
    }
    if (text.rfind("udp://", 0) == 0) {
        const std::string address = text.substr(6);
        // The last colon separates the port, so an IPv6 host in brackets keeps its own colons; the
        // brackets are removed afterwards.
        const std::size_t colon = address.rfind(':');
        std::string host = colon == std::string::npos ? "" : address.substr(0, colon);
        if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        const std::string port = colon == std::string::npos ? "" : address.substr(colon + 1);
        int number = 0;
        // At most five digits keep std::stoi within an int: 99999 converts and is then refused by
        // the port range.
        bool digits = !port.empty() && port.size() <= 5;
        for (char c : port) digits = digits && c >= '0' && c <= '9';
        if (digits) number = std::stoi(port);
        if (!host.empty() && digits && number > 0 && number < 65536) {
            choice.udp = true;
            choice.host = host;
            choice.port = number;
            return choice;
        }
    }
    error = "--station is rtl433, 'rtl433:COMMAND' or udp://HOST:PORT, not " + text;
    return std::nullopt;
}

bool HasSensorStation(const Program& program) { return program.sensorSource != nullptr; }

void OpenSensorStation(Program& program) {
    std::string error;
    const std::optional<SensorStationChoice> choice =
        ParseStationChoice(program.sensorStationSpec, error);
    if (!choice) RaiseError(err::InvalidArgument, error);

    SensorMap map;
    if (const auto text = ReadSmallFile(program.paths.File(SensorMapFile))) {
        SensorMapResult parsed = ParseSensorMap(*text);
        // A refused map ends the start before any feed is opened. The lines go to the console and
        // also travel in the exit.
        if (!parsed.refusals.empty()) {
            parsed.refusals.push_back(std::string(SensorMapFile) +
                                      " refused: see ventrolo-files(5) for its lines");
            for (const std::string& line : parsed.refusals) program.platform.ConsoleWrite(line + "\n");
            program.screenClock.ClockSwitch(ClockOff);
            throw ProgramExit{exitcode::BadConfig, parsed.refusals};
        }
        map = parsed.map;
    }
    auto source = std::make_shared<SensorSource>(map);
    // A missing or empty state file is a plain first start and leaves no record. LoadState changes
    // nothing when it fails, so the source can be used either way.
    if (const auto state = ReadSmallFile(program.paths.File(SensorStateFile)); state && !state->empty())
        if (!source->LoadState(*state))
            Record(program, std::string(SensorStateFile) + " damaged, highs and lows start again");
    program.sensorSource = source;
    if (choice->udp) {
        program.sensorFeed = program.platform.ListenUdpFeed(choice->host, choice->port);
        program.sensorFeedSyslog = true;
    } else {
        // rtl_433 writes its banner at every start: the log is begun again once it is large.
        const std::string log = program.paths.File(Rtl433LogFile);
        std::error_code ec;
        // On an error, such as a missing log, file_size returns the largest possible number, so
        // the size alone would look too large; `ec` is tested for that case.
        if (std::filesystem::file_size(log, ec) > MaxChildLog && !ec) ReplaceFile(log, "");
        program.sensorFeed = program.platform.StartChildFeed(
            choice->command, log, "rtl_433");
    }
    // Set without a record: the first hearing is then a change for WatchHealth, but not a return
    // to be recorded.
    program.sensorStationDown = true;  // until the first sensor is heard
}

// Called for each pass of the loop. `show` runs only when a message was taken or the health
// changed, and after the reading has been refreshed.
void PollSensorStation(Program& program, void (*show)(Program&)) {
    if (!HasSensorStation(program)) return;
    LineFeed& feed = *program.sensorFeed;
    SensorSource& source = *program.sensorSource;
    while (std::optional<LineFeedEvent> event = feed.TakeEvent()) Record(program, event->text);
    bool taken = false;
    int lines = 0;
    program.sensorLinesWaiting = false;
    while (std::optional<std::string> line = feed.TakeLine()) {
        // Taken anew for each line, so that every message carries its own time.
        const double now = program.platform.MonotonicSeconds();
        const SensorLineOutcome outcome =
            source.TakeLine(*line, program.sensorFeedSyslog, now, program.clock.Now());
        for (const std::string& notice : outcome.notices) {
            program.screen.Print({notice});
            Record(program, notice);
        }
        if (outcome.taken) {
            taken = true;
            program.stationRecordAt = now;
        }
        // The limit keeps a flood of lines from holding up the rest of the program. The flag tells
        // the caller to come back soon; if the line just taken was the last, the next pass finds
        // none.
        if (++lines == SensorLinesPerPass) {
            program.sensorLinesWaiting = true;
            break;
        }
    }
    WriteChosenSensors(program);
    // WatchHealth has to stand first: behind `taken ||` it would be skipped whenever a message
    // came, and a return would go unnoticed.
    if (WatchHealth(program) || taken) {
        ReadSensorStation(program);
        show(program);
    }
}

void AwaitFirstSensor(Program& program) {
    if (!HasSensorStation(program)) return;
    Platform& platform = program.platform;
    Screen& screen = program.screen;
    // Both rows are remembered so that the standby line can be wiped later and it can be told
    // whether notices were printed below it.
    const int standbyRow = screen.CursorRow();
    screen.Print({"Standby. Listening for the sensors..."});
    const int firstNoticeRow = screen.CursorRow();
    // Until every sensor the map names is heard (without a map, the first), and a moment
    // more for the rest of the burst of a set; keys typed meanwhile wait for the loop.
    double end = platform.MonotonicSeconds() + FirstSensorWait;
    bool heard = false;
    while (platform.MonotonicSeconds() < end && !platform.TerminationRequested()) {
        // Wakes at the stale deadline too, so a loss during the wait is noticed in time.
        platform.WaitUntil(std::min(end, SensorStationDeadline(program)));
        PollSensorStation(program, [](Program&) {});
        if (!heard && !program.sensorSource->Sensors().Down(platform.MonotonicSeconds())) {
            heard = true;
            // The minimum lets the settling time shorten the wait but not stretch it beyond
            // FirstSensorWait.
            end = std::min(end, platform.MonotonicSeconds() + FirstSensorSettle);
        }
    }
    // The station was down from the opening on, so WatchHealth saw no change and recorded nothing;
    // a start without sensors has to be recorded here.
    if (program.sensorStationDown && !platform.TerminationRequested()) RecordLoss(program);
    // The notices that came stay; the update line follows them.
    const int row = screen.CursorRow(), column = screen.CursorColumn();
    // 40 blanks cover the 37 characters of the standby text.
    screen.PrintAt(standbyRow, 1, std::string(40, ' '));
    if (row == firstNoticeRow)
        screen.MoveCursor(standbyRow, 1);
    else
        screen.MoveCursor(row, column);
}

void ReadSensorStation(Program& program) {
    if (!HasSensorStation(program)) return;
    // Reading may also start a new day, so calling this without new messages still rolls the date.
    program.stationReading =
        program.sensorSource->Reading(program.platform.MonotonicSeconds(), program.clock.Now());
    AcceptStationReading(program);
}

void SaveSensorStation(Program& program) {
    if (!HasSensorStation(program)) return;
    ReplaceFile(program.paths.File(SensorStateFile), program.sensorSource->SaveState());
}

// A sensor heard at 100 gives 280.5, when its age is over the 180 seconds that Down tests for.
// Without a station, or with none that can go stale, the result is infinity and drops out of a
// minimum with other deadlines.
double SensorStationDeadline(const Program& program) {
    if (!HasSensorStation(program)) return std::numeric_limits<double>::infinity();
    // Just past the moment: at it the sensor is not stale yet.
    return program.sensorSource->Sensors().NextStaleTime(program.platform.MonotonicSeconds()) + 0.5;
}

std::vector<std::string> SensorStatusLines(const Program& program) {
    if (!HasSensorStation(program)) return {};
    const SensorSource& source = *program.sensorSource;
    std::vector<std::string> lines =
        source.Sensors().StatusLines(program.platform.MonotonicSeconds());
    // The same time scale that TakeLine gives to the rain samples, so the last hour and the 24
    // hours are measured against it.
    const std::int64_t now = CivilSeconds(program.clock.Now());
    char rain[96];
    std::snprintf(rain, sizeof rain, "Rain %.1f mm last hour, %.1f mm 24 hours, %.1f mm today",
                  source.Rain().LastHourMm(now), source.Rain().Last24HoursMm(now),
                  source.Rain().SinceMidnightMm());
    lines.push_back(rain);
    lines.push_back("rtl_433 " + std::to_string(source.LinesTaken()) + " taken " +
                    std::to_string(source.LinesRefused()) + " refused " +
                    std::to_string(source.Sensors().DroppedValues()) + " values dropped" +
                    (program.sensorFeed && program.sensorFeed->Down() ? " DOWN" : ""));
    return lines;
}

}  // namespace vtl
