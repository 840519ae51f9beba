/*
 * Takes the program from its applied command-line options to the state in which the main loop can
 * begin. RunStartup loads the configuration first, because the port names, baud rate and call are
 * read from it, then opens the ports, draws the screen, restores saved tables, takes a first
 * reading and runs one update cycle before the log is set up. The helpers share their results
 * through the Program object. An error in a required step ends in ProgramExit by way of
 * EndWithError, while LoadOptional hands an error from an optional file to ErrorTrap and lets the
 * start go on.
 */
#include "config/LoadConfig.h"
#include "app/Startup.h"

#include "aprs/HeardWeather.h"
#include "aprs/PacketMonitor.h"
#include "aprsis/AprsIsUpload.h"
#include "config/FunctionKeys.h"
#include "program/ErrorTrap.h"
#include "program/PortTrace.h"
#include "program/Program.h"
#include "program/ProgramExit.h"
#include "program/Schedule.h"
#include "program/ScreenUnits.h"
#include "program/StatusLine.h"
#include "records/LogFiles.h"
#include "records/Rollover.h"
#include "screen/ScreenLayout.h"
#include "station/RecordInHand.h"
#include "station/SensorStationLink.h"
#include "station/StationLink.h"
#include "station/WeatherFromReading.h"
#include "tnc/NetworkTncPort.h"
#include "ui/StationView.h"
#include "util/Error.h"
#include "util/FileUtil.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int TncBufferCapacity = 8192;

// The message takes one of two routes, never both: written to the console while the screen is not
// yet drawn, or carried inside ProgramExit once it is.
[[noreturn]] void EndWithError(Program& program, const VentroloError& error, bool screenDrawn) {
    program.screenClock.ClockSwitch(ClockOff);
    std::string message = "Ventrolo cannot start: " + error.Detail() + " (error " +
                          std::to_string(error.Code()) + ")";
    if (!screenDrawn) program.platform.ConsoleWrite(message + "\n");
    throw ProgramExit{exitcode::Fatal, screenDrawn ? std::vector<std::string>{message}
                                                   : std::vector<std::string>{}};
}

// Before the set-up questions: which port will be the TNC's is not known yet, so both devices
// must be usable (one is enough in receive-only mode, or with sensors for a station). Twelve
// answers are not asked for a device the user may not open.
void CheckDevicesBeforeSetup(Program& program) {
    std::vector<Platform::DeviceProblem> problems;
    for (const char* com : {"COM1", "COM2"}) {
        Platform::DeviceProblem problem = program.platform.SerialAccessProblem(com);
        if (problem.code != 0) problems.push_back(std::move(problem));
    }
    // One unusable device is tolerated when only the TNC needs a serial port. With COM2 alone
    // failing, one problem is within the allowance of 1 and passes, but exceeds the allowance of 0
    // otherwise; two problems always raise.
    const bool tncOnly = program.ReceiveOnlyMode == 1 || !program.sensorStationSpec.empty();
    const std::size_t allowed = tncOnly ? 1 : 0;
    if (problems.size() <= allowed) return;
    std::string detail;
    for (const Platform::DeviceProblem& problem : problems)
        detail += (detail.empty() ? "" : "; and ") + problem.detail;
    // The detail joins every problem found, but the code is that of the first, so COM1's when both
    // fail.
    RaiseError(problems.front().code,
               detail + " (the set-up questions come once the devices can be opened)");
}

void LoadConfiguration(Program& program) {
    const std::string path = program.paths.File("Q7WX.CFG");
    if (ConfigFileMissing(path)) CheckDevicesBeforeSetup(program);
    ConfigLoadResult result = LoadConfig(program.platform, path, program.config);
    if (result.valid) return;
    // The explanation is written to the console here, so the exit carries no lines of its own.
    for (const std::string& line : result.errorScreen) program.platform.ConsoleWrite(line + "\n");
    program.screenClock.ClockSwitch(ClockOff);
    throw ProgramExit{exitcode::BadConfig, {}};
}

bool StampIsToday(const Program& program, const std::string& name, int today) {
    DateStamp stamp = FileDateStamp(program.paths.File(name));
    // A month of -1 rules the stamp out even when its day happens to match.
    return stamp.month != -1 && stamp.day == today;
}

// A damaged optional file is recorded and skipped; it must not keep the station off.
template <class Load>
void LoadOptional(Program& program, Load load) {
    // Only a VentroloError is absorbed; anything else passes through. Nothing here undoes what the
    // loader changed before it threw.
    try {
        load();
    } catch (const VentroloError& error) {
        ErrorTrap(program, error.Code());
    }
}

// A table saved on another day of the month is stale; TRAFFIC.VTL of another day also keeps
// RBEACON.VTL from loading.
void RestoreSavedTables(Program& program) {
    // Read once, so that both stamp checks use the same day even if midnight passes during the
    // loading.
    const int today = program.clock.Now().day;
    std::string tbeacon = program.paths.File("TBEACON.VTL");
    LoadOptional(program, [&] {
        // The loader is called even without the file, and then gets an empty name.
        LoadHeardWxLines(program, FileExists(tbeacon) ? tbeacon : std::string());
    });
    std::string traffic = program.paths.File("TRAFFIC.VTL");
    bool trafficExists = FileExists(traffic) != 0;
    // A missing TRAFFIC.VTL does not stop here, so RBEACON.VTL can still load; only one that
    // exists with another day's stamp does.
    if (trafficExists && !StampIsToday(program, "TRAFFIC.VTL", today)) return;
    if (trafficExists) LoadOptional(program, [&] { LoadTrafficTable(program, traffic); });
    std::string rbeacon = program.paths.File("RBEACON.VTL");
    if (FileExists(rbeacon) && StampIsToday(program, "RBEACON.VTL", today))
        LoadOptional(program, [&] { LoadHeardWxExtremes(program, rbeacon); });
}

void ReadFirstRecord(Program& program) {
    Screen& screen = program.screen;
    screen.PutText("Standby. Getting data ready...");
    ResyncStationRecord(program);
    // The 34 blanks are enough to cover the 30 characters of the standby text.
    screen.PrintAt(TextTop, 1, Blanks(34));
    screen.MoveCursor(TextTop, 1);
    program.RecordLength = static_cast<int>(program.StationRecord.size());
    if (!RecordShowsCompleteMode(program)) {
        const std::vector<std::string> lines = {
            "The Ultimeter seems to be in the wrong output mode...",
            "Set it to Complete Record Mode (CLEAR+RAIN) and try again."};
        for (const std::string& line : lines) screen.Print({line});
        program.screenClock.ClockSwitch(ClockOff);
        throw ProgramExit{exitcode::WrongMode, lines};
    }
}

void OpenTncPort(Program& program) {
    long baud = static_cast<long>(ParseNumber(program.config.TncBaud));
    // The port must be open before the next step, which dereferences it to preset the call.
    program.tncPort =
        program.platform.OpenSerial(program.config.TncPortName, baud, TncBufferCapacity);
    // A network TNC has no memory of its own: it starts with the configured call.
    PresetTncCall(*program.tncPort, program.config.MyCall);
    TracePort(program, program.tncPort, "TNC");
}

}  // namespace

void RunStartup(Program& program) {
    LocalTime now = program.clock.Now();
    // AnswerWxQuery draws its random delay from this generator. A start at 01:00:00 gives the seed
    // 3600.
    program.random.seed(static_cast<unsigned>(now.SecondsSinceMidnight()));
    program.ShowFahrenheit = -1;
    program.VersionText = "Ver Q75.5 ";
    program.UpdateDelay = AlignmentDelay(now.minute, now.second);
    // The options were applied from the command line before this point.
    program.RemoteBeaconInterval = 4;
    // Date and time come from a single reading, so the stamp cannot mix two days at midnight.
    now = program.clock.Now();
    program.StartStamp = DateText(now) + "   " + TimeText(now);
    program.screenClock.ClockSetup({.attribute = ColorAttribute(BarColors)});
    program.screenClock.ClockSwitch(program.ClockEnabled == 1);

    bool screenDrawn = false;
    try {
        LoadConfiguration(program);
        TakeScreenUnitsFromConfig(program);
        // The station gets the port the TNC does not use: COM2 when the TNC is on COM1, and COM1
        // for any other TNC port name.
        program.StationPortName = program.config.TncPortName == "COM1" ? "COM2" : "COM1";
        program.CurrentDate = DateText(program.clock.Now());
        RestartUpdateCount(program);
        OpenTncPort(program);
        // A sensor specification takes precedence over the serial station; receive-only mode opens
        // neither.
        if (program.ReceiveOnlyMode != 1 && !program.sensorStationSpec.empty()) {
            OpenSensorStation(program);
        } else if (program.ReceiveOnlyMode != 1) {
            OpenStationPort(program);
            TracePort(program, program.stationPort, "station");
            FindStation(program);
        }
        Screen& screen = program.screen;
        screen.SetColors(NormalColors);
        screen.SetTextWindow();
        screen.ClearWindow();
        DrawStatusLine(program);
        program.platform.Refresh();  // the terminal becomes the program's screen here
        // Set only after the refresh, so an error raised up to that point is still written to the
        // console.
        screenDrawn = true;

        LoadOptional(program, [&] { LoadFunctionKeys(program); });
        LoadOptional(program, [&] { LoadLocations(program); });
        RestoreSavedTables(program);
        // Receive-only mode has no station to read, so it skips the first reading, the update
        // cycle and the log.
        if (program.ReceiveOnlyMode == 1) return;

        if (HasSensorStation(program)) {
            AwaitFirstSensor(program);
            ReadSensorStation(program);
        } else {
            ReadFirstRecord(program);
            FillExtremesFromReading(program);
        }
        // Must be set before the first update cycle, from the reading just taken; a missing rain
        // value counts as 0.
        program.RainAccumulation.PreviousRain =
            ValueOrZero(program.stationReading.rainTodayHundredthsIn);
        RunUpdateCycle(program);
        LoadRainTotals(program);
        // The answer is kept because it is needed again below, after FinishCutRollover has run.
        const bool rolloverCutShort = RolloverCutShort(program);
        if (rolloverCutShort) FinishCutRollover(program);
        // A quick start appends to the existing log, but not after a rollover that was cut short;
        // that case takes the same path as a normal start.
        if (program.QuickStart == 1 && !rolloverCutShort) {
            program.LogFileOpen = 1;
            program.logFile.Open(program.paths.File(program.config.LogFileName), File::Mode::Append);
        } else {
            WRITELOGDATE(program);
        }
        LoadOptional(program, [&] { LoadAprsIs(program); });
    } catch (const VentroloError& error) {
        EndWithError(program, error, screenDrawn);
    }
}

}  // namespace vtl
