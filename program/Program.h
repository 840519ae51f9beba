// The program-wide state: one plain struct, built fresh for every run (and every test), passed
// by reference to every operation. Flags keep their own conventions: -1/0 flags are switched
// by logical negation (BeaconOn, WxNodeOff, BeaconLogOn, ShowFahrenheit), the others are 1/0.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "platform/LineFeed.h"
#include "platform/LocalClock.h"
#include "platform/Platform.h"
#include "program/AprsIsData.h"
#include "program/FunctionKeyData.h"
#include "program/HeardWeatherData.h"
#include "program/MessageState.h"
#include "program/NodeOffNoticeData.h"
#include "program/PendingPromptData.h"
#include "program/Settings.h"
#include "program/StationReading.h"
#include "program/TrafficTable.h"
#include "program/TransmitQueue.h"
#include "program/WeatherModel.h"
#include "screen/Screen.h"
#include "screen/ScreenClock.h"
#include "util/File.h"

namespace vtl {

class SensorSource;

struct KeptWrite {
    std::string path;
    std::string bytes;
};

struct SavedTable {
    std::string date;
    std::string contents;
};

class PortTrace;

struct CursorPos {
    int row = 0;
    int column = 0;
};

// Where the program's files live and which directories stand for the floppy drives.
struct ProgramPaths {
    std::string stationDir = ".";
    std::string driveA;  // empty: no disk in the drive
    std::string driveB;

    std::string File(const std::string& name) const { return stationDir + "/" + name; }
};

// The report pages written by a child process after each update (off while outDir is empty).
struct ReportPagesState {
    std::string outDir;
    std::string units = "us";
    long child = 0;        // the ventrolo-report running now, 0 none
    bool pending = false;  // an update came while it ran: run once more when it ends
    int lastStatus = 0;    // of the last one that ended; its messages are in its log file
    bool failing = false;  // the last run failed: in WX.ERR once, on row 24 until one succeeds
};

struct Program {
    explicit Program(Platform& p) : platform(p), clock(p), screen(p), screenClock(screen, clock) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform& platform;
    LocalClock clock;
    Screen screen;
    ScreenClock screenClock;
    ProgramPaths paths;
    ReportPagesState reportPages;

    // Start-up options.
    int ReceiveOnlyMode = 0;
    int WxQueryAnswerOff = 0;
    int UnconnectedCommands = 0;
    std::string CopyDrive = "A:";
    int ClockEnabled = 1;
    int QuickStart = 0;

    // Beacon.
    int BeaconOn = 0;
    int BeaconInterval = 0;
    int BeaconCycleCount = 0;
    int RemoteBeaconInterval = 4;
    int HighLowTextMode = 0;

    // Connection and WxNode.
    int WxNodeOff = 0;
    int StationConnected = 0;
    int ConnectTimerOn = 0;
    long ConnectTimerStart = 0;
    int WxQueryAnswered = 0;
    int AccessCount = 0;
    std::string LastAccessTime;
    std::array<std::string, 11> ConnectLog;  // entries 1-10, 1 the newest
    std::string GreetingText;
    std::string TncLine;  // the line being assembled; kept while handled, for the error trap
    std::string ScrollbackText;
    CursorPos MonitorCursor;
    int MessageWaiting = 0;

    // Schedule and identity.
    long UpdateBase = 0;
    int UpdateDelay = 0;
    // The same due time on the monotonic clock, so that a jump of the local time backwards
    // (daylight saving, a clock set) never holds an update back.
    double updateDueMonotonic = 0;
    // The date whose 23:55 accounts were written: a clock set back must not write them twice.
    std::string dailyAccountsDate;
    std::string CurrentDate;
    std::string StartStamp;
    std::string VersionText = "Ver Q75.5 ";

    // Logging and errors. Appends a full disk refused, oldest first, and whether the saved
    // tables had to wait for space.
    std::deque<KeptWrite> keptWrites;
    std::size_t keptBytes = 0;
    bool tableSavesDeferred = false;
    int diskFaultCode = 61;  // why the last write was kept: full (61) or refused (70)
    std::set<std::string> unopenedFiles;  // opens for appending the disk refused: kept by path
    std::map<std::string, SavedTable> savedTables;  // by path: what was written, and when
    int LogFileOpen = 0;
    int BeaconLogOn = 0;
    int ErrorCount = 0;
    std::string LastErrorText;
    File logFile;

    // Screen.
    CursorPos SavedCursor;
    ScreenImage SavedScreen{};
    int ShowFahrenheit = -1;
    int ViewerAsksName = 0;
    CursorPos WeatherAreaCursor;

    // Configuration.
    ConfigSettings config;

    // Tables of the packet monitor, heard weather, messaging and the operator's key texts.
    TrafficTableData TrafficTable;
    HeardWeatherData HeardWeather;
    MessageStateData Messaging;
    FunctionKeyData FunctionKeys;

    // What waits to be written to the TNC, with its pauses.
    TransmitQueue transmit{{platform, tncPort, StationConnected, AccessCount}};
    NodeOffNoticeData nodeOffNotice;

    // Serial ports, and the trace of their bytes (--trace; none without it).
    std::shared_ptr<PortTrace> portTrace;
    std::unique_ptr<SerialPort> tncPort;
    std::unique_ptr<SerialPort> stationPort;
    // What the status row shows of the TNC's link (a network TNC can lose it).
    bool tncLinkShownDown = false;
    // Whether the ports' devices were there at the last look (a return goes to WX.ERR).
    bool tncPortGone = false;
    bool stationPortGone = false;

    // Station link. The record's arrival (monotonic seconds; -1 before the first) tells how
    // current the weather is. The record's text is the link's; everything after it reads the
    // record's values from stationReading (station/RecordInHand.h keeps the two together).
    std::string StationPortName;
    std::string StationRecord;
    StationReading stationReading;
    double stationRecordAt = -1;
    // The last record that decoded into plausible weather; a failed resynchronisation puts it
    // back, so that nothing of a rejected record is ever decoded again.
    std::string acceptedRecord;
    std::string StationBuffer;
    int RecordLength = 0;
    // The loop's record reading after a record that lost its framing: the rest of the broken
    // line is dropped (skip), then the next whole line is the record (StationLink).
    enum class StationResync { None, SkipLine, ReadLine };
    StationResync stationResync = StationResync::None;
    double stationCharAt = -1;  // the last character the loop took from the station port

    // A station of sensors heard through rtl_433 (--station) in place of the serial one: where
    // its lines come from and what station/ keeps of them; both empty for the serial station.
    std::string sensorStationSpec;
    std::unique_ptr<LineFeed> sensorFeed;
    std::shared_ptr<SensorSource> sensorSource;
    bool sensorFeedSyslog = false;
    bool sensorStationDown = false;  // shown as WX DOWN, recorded once in WX.ERR
    bool sensorDownRecorded = false;  // a loss in WX.ERR that a "WX BACK" answers
    bool sensorLinesWaiting = false;  // a pass left lines for the next one

    // Weather.
    CurrentWeatherData CurrentWeather;
    DailyExtremesData DailyExtremes;
    YesterdayExtremesData YesterdayExtremes;
    LongTermRecordsData LongTermRecords;
    RainAccumulationData RainAccumulation;
    ChangeTrackingData ChangeTracking;
    UpdateHistoryData UpdateHistory;

    // The upload of the weather to APRS-IS (APRSIS.VTL).
    AprsIsData AprsIs;

    // Seeded at start-up with the time of day; the "?WX?" answer delay draws from it.
    std::mt19937 random;

    // A prompt that gave way to waiting work, to be opened again.
    PendingPromptData pendingPrompt;

    // The key text of the current pass.
    std::string keyText;
    // The operator's line for the TNC, sent whole at Enter, and where its echo in the monitor
    // window ended (anything drawn there since moves the cursor away from it).
    std::string operatorLine;
    CursorPos operatorEchoEnd;
    // What WaitKeyCode returned last; an early stop returns it again.
    int lastWaitKeyCode = 0;
};

}  // namespace vtl
