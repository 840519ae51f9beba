// The whole program on simulated time with a scripted APRS-IS server: the session, its timing
// within the loop, every failure and what the operator sees of it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "aprsis/AprsIsAccount.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

// The tests run the program against a simulated station, TNC and APRS-IS server, and then compare
// the server's record of connections and lines with the program's counters, row 24 of the screen
// and WX.ERR. UploadRig writes the settings file and answers logins; a test changes its reply,
// server or station before or during the run. Times are seconds since the program's start, so 30
// stands for 10:05:00. The value below is the passcode in the settings, and several tests search
// the output for it to prove that it does not leak.
constexpr const char* Secret = "23177";
// The program starts at 10:04:30; the five-minute intervals start 30 s later, then every 300 s.
// This long a run holds the attempts of the first n intervals (spread and time-outs included).
double Through(int intervals) { return 30 + 300 * (intervals - 1) + 180; }

// Builds a settings file that the parser accepts. The interval of 5 minutes is the shortest
// allowed, which keeps the simulated runs short and fits the 300 s steps in Through.
std::string Settings(const std::string& call = "N0CALL", const std::string& passcode = Secret,
                     int interval = 5) {
    return "SERVER=192.0.2.1:14580\nCALL=" + call + "\nPASSCODE=" + passcode +
           "\nINTERVAL=" + std::to_string(interval) + "\n";
}

// A ProgramRig with an upload configured. The members below are initialised before the
// constructor's body runs, so the body can already use server. The answer function captures this
// and reads reply at each login, which lets a test change reply after construction and still have
// it take effect.
struct UploadRig : ProgramRig {
    explicit UploadRig(const std::string& settings = Settings(),
                       SimStation::LineFor lineFor = [](int) { return RecordText().Wire(); })
        : ProgramRig(UtcTime(2026, 12, 22, 10, 4, 30), std::move(lineFor)) {
        // Without mode 0600 the program would refuse the file, as others could read the passcode,
        // and no test here would see a connection.
        chmod(dir.Write("APRSIS.VTL", settings).c_str(), 0600);
        // Only the login line gets an answer; a report line gets an empty string, which stands for
        // silence. A test that replaces this function also stops loginTimes from being filled,
        // unless its own function does that.
        server->answer = [this](const std::string& line, double now) {
            if (!line.starts_with("user ")) return std::string();
            loginTimes.push_back(now);
            return reply;
        };
        sim.AttachServer("192.0.2.1", 14580, server);
    }
    std::string WxErr() const { return dir.Read("WX.ERR"); }
    // The search goes on one character after each hit, so overlapping hits would count separately.
    // For the messages looked for here that makes no difference.
    int Count(const std::string& text, const std::string& what) const {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    std::shared_ptr<SimServer> server = std::make_shared<SimServer>();
    std::string reply = "# logresp N0CALL verified, server T2TEST\r\n";
    // One entry for each login line the server received, in seconds of the simulated monotonic
    // clock. A connection that is refused adds none.
    std::vector<double> loginTimes;
};

// Through(3) is 30 + 600 + 180 = 810 s, long enough for the attempts of 10:05, 10:10 and 10:15 and
// too short for a fourth at 930 s.
TEST(AprsIsUpload, LogsInAndReportsOncePerIntervalWithinItsFirstMinutes) {
    UploadRig rig;
    EXPECT_EQ(rig.Run({}, Through(3)), -1);

    ASSERT_EQ(rig.server->connections, 3);
    // Each connection brings two lines, the login and then the report, so even indexes hold logins
    // and odd ones reports. The asserts on the sizes come first because the loop indexes both
    // lists.
    ASSERT_EQ(rig.server->lines.size(), 6u);
    const std::string login = std::string("user N0CALL pass ") + Secret + " vers Ventrolo " +
                              VENTROLO_VERSION;
    // After the @ comes the time of the report as day, hour and minute: 22 is the day and 10 the
    // hour. The minutes are left out because they differ between the three reports.
    const std::string report = "N0CALL>APRS,TCPIP*:@2210";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.server->lines[2 * i], login);
        EXPECT_TRUE(rig.server->lines[2 * i + 1].starts_with(report)) << rig.server->lines[2 * i + 1];
        // 10:05, 10:10, 10:15, each within the first two and a half minutes.
        const double intervalStart = 30 + 300 * i;
        // For the second upload, i = 1, the start is 330 s and the login must come before 481 s;
        // the extra second leaves room for the loop's own steps.
        EXPECT_GE(rig.loginTimes[i], intervalStart);
        EXPECT_LT(rig.loginTimes[i], intervalStart + 150 + 1);
    }
    // The lines list holds the text without its ending, so the raw bytes are searched to see that
    // CR LF was really sent.
    EXPECT_NE(rig.server->received.find(login + "\r\n"), std::string::npos);
    EXPECT_EQ(rig.server->finishes, 3);
    EXPECT_EQ(rig.program.AprsIs.uploads, 3);
    EXPECT_EQ(rig.program.AprsIs.failures, 0);
    EXPECT_EQ(rig.sim.ScreenRow(24).substr(43, 12), "APRS-IS OK  ");
    // The last upload falls between 10:15 and about 10:17:30, so the text is compared only up to
    // the tens digit of the minutes.
    EXPECT_TRUE(AprsIsStatusLine(rig.program).starts_with("APRS-IS 3 sent, last 12-22-2026 10:1"))
        << AprsIsStatusLine(rig.program);
    EXPECT_FALSE(rig.dir.Exists("WX.ERR"));

    // The passcode went to the server and nowhere else.
    std::string shown = rig.sim.ConsoleOutput() + rig.sim.Written("COM1") + rig.sim.Written("COM2");
    for (int row = 1; row <= 25; ++row) shown += rig.sim.ScreenRow(row);
    EXPECT_EQ(shown.find(Secret), std::string::npos);
    // Every other file the run left in the directory is searched as well; APRSIS.VTL is skipped
    // since it has to hold the passcode.
    for (const auto& entry : std::filesystem::directory_iterator(rig.dir.Path())) {
        if (entry.path().filename() == "APRSIS.VTL") continue;
        EXPECT_EQ(ReadBytes(entry.path()).find(Secret), std::string::npos) << entry.path();
    }
}

TEST(AprsIsUpload, EveryFailureIsCountedMarkedAndWrittenOnce) {
    // Each arrange function changes a freshly built rig before the run starts, so it can alter the
    // server's behaviour, its reply, or take the server away altogether.
    struct Case {
        const char* name;
        std::function<void(UploadRig&)> arrange;
        AprsIsFailure failure;
        const char* wxErr;
    } cases[] = {
        {"refused", [](UploadRig& r) { r.server->connect = SimServer::Connect::Refuse; },
         AprsIsFailure::Refused, "connection refused (Connection refused) 192.0.2.1:14580"},
        {"no route", [](UploadRig& r) { r.server->connect = SimServer::Connect::NoRoute; },
         AprsIsFailure::NoRoute, "no route to server (No route to host)"},
        {"no such server", [](UploadRig& r) { r.sim.AttachServer("192.0.2.1", 14580, nullptr); },
         AprsIsFailure::NoRoute, "no route to server"},
        {"connect never answered",
         [](UploadRig& r) { r.server->connect = SimServer::Connect::Silent; },
         AprsIsFailure::ConnectTimeout, "connect time-out"},
        {"login never answered", [](UploadRig& r) { r.reply.clear(); },
         AprsIsFailure::LoginTimeout, "no login answer"},
        {"unverified", [](UploadRig& r) { r.reply = "# logresp N0CALL unverified, server T2\r\n"; },
         AprsIsFailure::Unverified, "login unverified (server said unverified)"},
        {"invalid", [](UploadRig& r) { r.reply = "# logresp N0CALL invalid\r\n"; },
         AprsIsFailure::LoginRefused, "login refused (server said invalid)"},
        // A terminal reading WX.ERR must not obey what the server said.
        {"refused with control bytes",
         [](UploadRig& r) { r.reply = "# logresp N0CALL \x1b]2;VTLPWN\x07\x9b" "31m\r\n"; },
         AprsIsFailure::LoginRefused, "login refused (server said ?]2;VTLPWN??31m)"},
        {"hung up after the login",
         [](UploadRig& r) {
             // The line is no login answer, so it settles nothing by itself. It is the close after
             // it that ends the wait, and the failure is then an early close and not a login
             // time-out.
             r.reply = "# Server full\r\n";
             r.server->closeAfterAnswer = true;
         },
         AprsIsFailure::ClosedEarly, "server closed early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case starts the counters and WX.ERR from nothing, so the expected two
        // failures and one written line do not depend on the order of the table.
        UploadRig rig;
        c.arrange(rig);
        EXPECT_EQ(rig.Run({}, Through(2)), -1);  // attempts in 10:05 and 10:10
        EXPECT_EQ(rig.program.AprsIs.uploads, 0);
        EXPECT_EQ(rig.program.AprsIs.failures, 2);
        EXPECT_EQ(rig.program.AprsIs.lastFailure, c.failure);
        EXPECT_EQ(rig.sim.ScreenRow(24).substr(43, 12), "APRS-IS !2  ");
        // Two failures of the same kind raise the counter and the mark on the screen to 2, but
        // only the first is written to WX.ERR.
        EXPECT_EQ(rig.Count(rig.WxErr(), "APRS-IS upload failed: "), 1) << rig.WxErr();
        EXPECT_NE(rig.WxErr().find(c.wxErr), std::string::npos) << rig.WxErr();
        EXPECT_EQ(rig.WxErr().find(Secret), std::string::npos);
        // No report may follow a login that failed. Where the connection itself fails, the list is
        // empty and the loop checks nothing.
        for (const std::string& line : rig.server->lines) EXPECT_TRUE(line.starts_with("user "));
        EXPECT_NE(AprsIsStatusLine(rig.program).find("2 failed, last " + AprsIsFailureName(c.failure)),
                  std::string::npos)
            << AprsIsStatusLine(rig.program);
    }
}

TEST(AprsIsUpload, FailuresBackOffAndASuccessStartsTheAccountAfresh) {
    // Refused from 10:04:30 until about 12:00, then accepted; 10-minute interval.
    UploadRig* self = nullptr;
    // The function is handed to the base class while rig is still being built, so it can't capture
    // rig directly. It goes through self, which is set afterwards, and the null test covers a call
    // made before that.
    UploadRig rig(Settings("N0CALL", Secret, 10), [&self](int n) {
        // Records come about 1.9 s apart, so n * 1.9 is roughly the time since the start. The
        // limit of 7000 s is passed at about 12:01, after the refusal at 11:20 and well before the
        // attempt at 12:20.
        if (self != nullptr && n * 1.9 > 7000) self->server->connect = SimServer::Connect::Accept;
        return RecordText().Wire();
    });
    self = &rig;
    rig.server->connect = SimServer::Connect::Refuse;
    std::vector<double> attempts;
    // This replaces the rig's own answer, so the times go to attempts. The four refused
    // connections never get as far as a login and are not in it.
    rig.server->answer = [&](const std::string& line, double now) {
        if (line.starts_with("user ")) attempts.push_back(now);
        return rig.reply;
    };
    EXPECT_EQ(rig.Run({}, 3 * 3600), -1);  // to 13:04:30
    // Refused at 10:10, 10:20 (after 1 interval), 10:40 (2), 11:20 (4); at 12:20 (6 intervals,
    // an hour) the server takes it, and the uploads come every interval again.
    EXPECT_EQ(rig.program.AprsIs.failures, 4);
    // Refused connections count as well: four of them, then the uploads at 12:20, 12:30, 12:40,
    // 12:50 and 13:00.
    EXPECT_EQ(rig.server->connections, 4 + 5);
    ASSERT_EQ(attempts.size(), 5u);
    // From 10:04:30 to 12:20:00 is 2 h 15 min 30 s, or 8130 s.
    const double at1220 = 2 * 3600 + 15 * 60 + 30;
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(attempts[i], at1220 + 600 * i);
        EXPECT_LT(attempts[i], at1220 + 600 * i + 180);
    }
    EXPECT_EQ(rig.program.AprsIs.uploads, 5);
    EXPECT_EQ(rig.Count(rig.WxErr(), "connection refused"), 1);
    EXPECT_EQ(rig.sim.ScreenRow(24).substr(43, 12), "APRS-IS OK  ");
    EXPECT_EQ(rig.program.AprsIs.loggedKinds, 0u);  // the next outage is written again
}

// With the passcode -1 the answer "unverified" is the expected one and the report goes out,
// whereas for N0CALL with a real passcode the same word counts as a failure.
TEST(AprsIsUpload, CwopIdIsUnverifiedByDesignAndStillReports) {
    UploadRig rig(Settings("CW1234", "-1"));
    rig.reply = "# logresp CW1234 unverified, server CWOP-3\r\n";
    EXPECT_EQ(rig.Run({}, Through(1)), -1);
    EXPECT_EQ(rig.program.AprsIs.uploads, 1);
    ASSERT_EQ(rig.server->lines.size(), 2u);
    EXPECT_EQ(rig.server->lines[0], std::string("user CW1234 pass -1 vers Ventrolo ") + VENTROLO_VERSION);
    EXPECT_TRUE(rig.server->lines[1].starts_with("CW1234>APRS,TCPIP*:@"));
}

TEST(AprsIsUpload, WeatherOlderThanTwoUpdateCyclesIsNeverReported) {
    UploadRig* self = nullptr;
    // The station falls silent after its fourth record, about 6 s after the start.
    UploadRig rig(Settings(), [&self](int n) {
        // The records are numbered from 0, so n == 3 is the fourth. With the last record at about
        // 6 s, the attempt of 10:15 comes at 630 s or later, when the weather is at least 624 s
        // old.
        if (n == 3 && self != nullptr) self->station->SetSilent(true);
        return RecordText().Wire();
    });
    self = &rig;
    EXPECT_EQ(rig.Run({}, Through(4)), -1);  // attempts in 10:05, 10:10, 10:15, 10:20
    // 10:05 and 10:10 are within 600 s of the last record; 10:15 and 10:20 are not.
    EXPECT_EQ(rig.program.AprsIs.uploads, 2);
    // Failures without a connection: the age is checked before the server is contacted, so four
    // attempts give only two connections.
    EXPECT_EQ(rig.server->connections, 2);  // a stale report does not even connect
    EXPECT_EQ(rig.program.AprsIs.failures, 2);
    EXPECT_EQ(rig.program.AprsIs.lastFailure, AprsIsFailure::StaleData);
    EXPECT_EQ(rig.Count(rig.WxErr(), "no current weather"), 1);
    EXPECT_EQ(rig.sim.ScreenRow(24).substr(43, 12), "APRS-IS !2  ");
}

TEST(AprsIsUpload, TheLoopKeepsServingWhileTheServerSaysNothing) {
    UploadRig rig;
    // The login's moment within the interval is not known beforehand, so the keys are scripted
    // from inside the answer, 1 s and 8 s after it. The empty return leaves the program waiting
    // for the server during both.
    rig.server->answer = [&](const std::string& line, double now) {
        if (line.starts_with("user ")) {
            rig.loginTimes.push_back(now);
            rig.sim.ScriptKey(now + 1, "a");
            rig.sim.ScriptKey(now + 1, "\r");
            rig.sim.ScriptKey(now + 8, "b");
            rig.sim.ScriptKey(now + 8, "\r");
        }
        return std::string();
    };
    EXPECT_EQ(rig.Run({}, Through(1)), -1);
    ASSERT_EQ(rig.loginTimes.size(), 1u);
    const double login = rig.loginTimes[0];
    // Both keys reached the TNC in their own second, while the login waited for its answer.
    std::vector<double> typed;
    // Other traffic reaches the TNC too, so only the two typed lines are picked out. If the loop
    // were blocked by the wait, they would arrive late and miss the 0.1 s tolerance.
    for (const auto& [at, bytes] : rig.tnc->ReceiveLog())
        if (bytes == "a\r" || bytes == "b\r") typed.push_back(at);
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_NEAR(typed[0], login + 1, 0.1);
    EXPECT_NEAR(typed[1], login + 8, 0.1);
    // The station's records went on being read.
    EXPECT_GT(rig.program.stationRecordAt, login + 8);
    EXPECT_EQ(rig.program.AprsIs.lastFailure, AprsIsFailure::LoginTimeout);
    // The time-out must also end the session; a step other than Idle would mean that the attempt
    // is still open.
    EXPECT_EQ(rig.program.AprsIs.step, AprsIsStep::Idle);
}

// The wall clock stepped either way against the monotonic clock: the next upload is planned
// again and goes out within one interval of the new time, not after the size of the step.
TEST(AprsIsUpload, AClockStepEitherWayIsFollowedByAnUploadWithinOneInterval) {
    for (const double step : {-3600.0, -600.0, 3600.0}) {
        SCOPED_TRACE(step);
        UploadRig rig;
        EXPECT_EQ(rig.Run({}, Through(1)), -1);
        ASSERT_EQ(rig.loginTimes.size(), 1u);
        // Only the wall clock jumps. The login times are monotonic, so the difference taken below
        // is real waiting time and does not contain the step.
        rig.sim.JumpWallClock(step);
        const double steppedAt = rig.sim.MonotonicSeconds();
        // One interval of 300 s, the 180 s an attempt may take and one second to spare. A plan
        // kept in the old wall time would, after a step of -3600 s, wait more than an hour and
        // fail here.
        EXPECT_EQ(rig.Continue(steppedAt + 300 + 180 + 1), -1);
        ASSERT_GE(rig.loginTimes.size(), 2u);
        EXPECT_LT(rig.loginTimes[1] - steppedAt, 300 + 180 + 1);
        EXPECT_EQ(rig.program.AprsIs.uploads, static_cast<int>(rig.loginTimes.size()));
    }
}

TEST(AprsIsUpload, NoFileChangesNothingAndAReadableFileIsRefusedOnScreen) {
    // The base rig writes no APRSIS.VTL, so the twelve columns of the upload's mark must stay
    // blank. The 400 s go past the first interval, in which an upload would have been tried.
    ProgramRig plain(UtcTime(2026, 12, 22, 10, 4, 30));
    EXPECT_EQ(plain.Run({}, 400), -1);
    EXPECT_FALSE(plain.program.AprsIs.configured);
    EXPECT_EQ(plain.sim.ScreenRow(24).substr(43, 12), std::string(12, ' '));

    UploadRig rig;
    // Undoes the 0600 set by the rig's constructor before the program starts and reads the file.
    chmod(rig.dir.File("APRSIS.VTL").c_str(), 0644);
    EXPECT_EQ(rig.Run({}, 400), -1);
    EXPECT_FALSE(rig.program.AprsIs.configured);
    EXPECT_EQ(rig.server->connections, 0);
    std::string area;
    for (int row = 15; row <= 22; ++row) area += rig.sim.ScreenRow(row);
    EXPECT_NE(area.find("APRSIS.VTL: other users may read the passcode"), std::string::npos) << area;
    EXPECT_NE(rig.WxErr().find("APRSIS.VTL: other users may read the passcode"), std::string::npos);
}

// A refusal longer than a row goes on in the next one: its point, at its end, is shown.
TEST(AprsIsUpload, ALongRefusalIsShownWhole) {
    UploadRig rig;
    rig.dir.Write("APRSIS.VTL", "SERVER=rotate.aprs2.net\r\nCALL=not a call at all\r\n");
    chmod(rig.dir.File("APRSIS.VTL").c_str(), 0600);
    EXPECT_EQ(rig.Run({}, 30), -1);
    EXPECT_FALSE(rig.program.AprsIs.configured);
    std::string joined;
    for (int row = 15; row <= 22; ++row) {
        std::string text = rig.sim.ScreenRow(row);
        // In a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row
        // is erased and the next line skips it.
        text.erase(text.find_last_not_of(' ') + 1);
        // Rows are joined by one blank, which restores the text if the program broke it at a
        // blank.
        if (!text.empty()) joined += (joined.empty() ? "" : " ") + text;
    }
    const std::string problem = rig.WxErr().substr(0, rig.WxErr().find("\r\n"));
    // A message of 79 characters or fewer could fit in one row and the test would prove nothing
    // about wrapping, so the length is asserted first.
    ASSERT_GT(problem.size(), 79u) << problem;
    EXPECT_TRUE(problem.ends_with("; no internet upload")) << problem;
    EXPECT_NE(joined.find(problem), std::string::npos) << joined;
}

}  // namespace
}  // namespace vtl::test
