// APRSIS.VTL: what is taken, what is refused and why, and that no refusal repeats the passcode.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "aprsis/AprsIsSettings.h"
#include "support/TempDir.h"

namespace vtl::test {
namespace {

// The tests feed settings text to ParseAprsIsSettings and files to LoadAprsIsSettings and check
// the load that comes back. Its present flag tells a missing file from a refused one, settings is
// filled only when the text is accepted, and problem holds the wording for the operator. The
// parser is tried on strings alone, so only the last test needs a directory, where the file's mode
// decides before its content counts. Each refusal is also searched for the passcodes used.
TEST(AprsIsSettings, TakesEverySettingAndFillsTheDefaults) {
    AprsIsSettingsLoad load = ParseAprsIsSettings(
        "# upload\r\n\r\nSERVER=rotate.aprs2.net:10152\r\ncall = n0call-13\r\nPASSCODE=23177\r\n"
        "INTERVAL=15\r\n");
    ASSERT_TRUE(load.settings) << load.problem;
    EXPECT_EQ(load.settings->host, "rotate.aprs2.net");
    EXPECT_EQ(load.settings->port, 10152);
    EXPECT_EQ(load.settings->call, "N0CALL-13");
    EXPECT_EQ(load.settings->passcode, "23177");
    EXPECT_EQ(load.settings->intervalMinutes, 15);

    // Neither a port nor INTERVAL is given here, so 14580 and 10 minutes come from the parser.
    // Bare LF line ends and the passcode -1 are taken too, while -2 is refused in the next test.
    load = ParseAprsIsSettings("SERVER=cwop.aprs.net\nCALL=CW1234\nPASSCODE=-1\n");
    ASSERT_TRUE(load.settings) << load.problem;
    EXPECT_EQ(load.settings->port, 14580);
    EXPECT_EQ(load.settings->intervalMinutes, 10);

    // The brackets keep the colons of an IPv6 address apart from the one before the port; the host
    // is kept without them.
    load = ParseAprsIsSettings("SERVER=[::1]:14580\nCALL=N0CALL\nPASSCODE=1\n");
    ASSERT_TRUE(load.settings) << load.problem;
    EXPECT_EQ(load.settings->host, "::1");
}

TEST(AprsIsSettings, RefusesWhatCannotBeRightWithoutRepeatingThePasscode) {
    const std::string good = "SERVER=127.0.0.1\nCALL=N0CALL\n";
    // Two texts hold a NUL byte and are built with an explicit length (41 and 46), because a
    // std::string made from a plain literal would end at the NUL and the bytes after it would
    // never reach the parser.
    struct Case {
        std::string text;
        std::string says;
    } cases[] = {
        {good + "PASSCODE=99999\n", "PASSCODE must be"},
        {good + "PASSCODE=12a45\n", "PASSCODE must be"},
        {good + "PASSCODE=-2\n", "PASSCODE must be"},
        {good + "PASSCODE=4711\nINTERVAL=4\n", "INTERVAL must be 5 to 60"},
        {good + "PASSCODE=4711\nINTERVAL=61\n", "INTERVAL must be 5 to 60"},
        {good + "PASSCODE=4711\nINTERVAL=ten\n", "INTERVAL must be 5 to 60"},
        {good, "PASSCODE is missing"},
        {"CALL=N0CALL\nPASSCODE=4711\n", "SERVER is missing"},
        {"SERVER=x\nPASSCODE=4711\n", "CALL is missing"},
        {"SERVER=host:0\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        {"SERVER=host:70000\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        {"SERVER=a:b:c\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        {"SERVER=\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        // The host goes on the screen and into WX.ERR: a name or an address, nothing else.
        {std::string("SERVER=127i\0=O\nCALL=N0CALL\nPASSCODE=4711\n", 41), "SERVER must be"},
        {"SERVER=host\x1b]2;X\x07\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        {"SERVER=bad_name.net\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        {"SERVER=a..b\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        {"SERVER=-a.net\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        {"SERVER=[::1\x9b]\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        {std::string("SERVER=[::D\0\xa8S1]:80\nCALL=N0CALL\nPASSCODE=4711\n", 46), "SERVER must be"},
        {"SERVER=[not:v6:zz]:14580\nCALL=N0CALL\nPASSCODE=4711\n", "SERVER must be"},
        {"SERVER=h\nCALL=N0CALL-123\nPASSCODE=4711\n", "CALL must be"},
        {"SERVER=h\nCALL=N0 CALL\nPASSCODE=4711\n", "CALL must be"},
        {good + "PASSCODE=4711\nPORT=1\n", "line 4: unknown setting PORT"},
        {good + "4711\n", "line 3 is not NAME=value"},
    };
    for (const Case& c : cases) {
        const AprsIsSettingsLoad load = ParseAprsIsSettings(c.text);
        EXPECT_TRUE(load.present);
        EXPECT_FALSE(load.settings) << c.text;
        EXPECT_NE(load.problem.find(c.says), std::string::npos) << load.problem;
        EXPECT_NE(load.problem.find("no internet upload"), std::string::npos) << load.problem;
        // Every secret is looked for in every message, so a new case with another passcode needs
        // its value added here. The last case matters most: its bad line is the bare passcode, so
        // the message may give the line number but not the text.
        for (const char* secret : {"99999", "12a45", "-2", "4711"})
            EXPECT_EQ(load.problem.find(secret), std::string::npos) << load.problem;
    }
}

// A missing file leaves present false, which is no error, while a file with loose permissions is
// present but without settings, although its text is valid.
TEST(AprsIsSettings, NoFileIsNoUploadAndAReadableFileIsRefused) {
    TempDir dir;
    EXPECT_FALSE(LoadAprsIsSettings(dir.File("APRSIS.VTL")).present);

    const std::string path = dir.Write("APRSIS.VTL", "SERVER=h\nCALL=N0CALL\nPASSCODE=4711\n");
    // 0644 opens the file to group and others, 0640 to the group alone and 0604 to others alone,
    // so a check of just one of the two bits would fail here.
    for (mode_t mode : {0644, 0640, 0604}) {
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        const AprsIsSettingsLoad load = LoadAprsIsSettings(path);
        EXPECT_TRUE(load.present);
        EXPECT_FALSE(load.settings) << std::oct << mode;
        EXPECT_NE(load.problem.find("other users may read"), std::string::npos) << load.problem;
        EXPECT_NE(load.problem.find("chmod 600 APRSIS.VTL"), std::string::npos);
    }
    // The same file with the same text is accepted once only the owner may read it, which shows
    // that the mode alone caused the refusals above.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_TRUE(LoadAprsIsSettings(path).settings);
}

}  // namespace
}  // namespace vtl::test
