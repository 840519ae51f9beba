// Without a Q7WX.CFG the set-up dialog runs on the plain terminal first, then the program starts.
#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

TEST_F(E2E, SetupDialogWritesTheConfigurationAndTheProgramStarts) {
    StartProgram(ProgramOptions().WithoutConfig());
    auto answer = [this](const std::string& prompt, const std::string& text) {
        ASSERT_TRUE(WaitForScreen(prompt + "? ")) << ScreenDump();
        if (!text.empty()) Keys(text);
        Key("Enter");
    };
    // One line first says what is written where (a long path wraps at column 80).
    ASSERT_TRUE(WaitForScreen("Which COM port for TNC ? "));
    EXPECT_TRUE((Row(1) + Row(2)).starts_with("No configuration yet: these questions write " +
                                              StationDir() + "/Q7WX.CFG."))
        << ScreenDump();
    answer("Which COM port for TNC ", "3");  // refused: asked again on a cleared screen
    answer("Which COM port for TNC ", "1");
    answer("        What BAUD rate ", "9600");
    answer("  Latitude  (DDmm.ddN) ", "4512.34N");
    answer(" Longitude (DDDmm.xxW) ", "09345.67W");
    answer("Weather Temperature adjustment in degrees F (e.g. -1.5) ", "-1.5");
    answer("Display WINDSPEED in KPH or (MPH) ", "mph");
    answer("Log file name (no extension) ", "");
    answer("Default Wx Beacon Text (30 chars max) ", "Hilltop");
    answer("Remote WxNODE control code (ENTER if NONE) ", "");
    answer("Callsign (as entered in TNC) ", "n0call");
    answer("Beacon format (C)lassic or (S)tandard ", "");  // Enter: the standard formats
    answer("  All Correct ", "y");  // only Y is yes
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 20.0)) << ScreenDump();
    EXPECT_EQ(StationFile("Q7WX.CFG"),
              "\"TNC=COM1\"\r\n\"BAUDRATE=9600\"\r\n\"LATITUDE=4512.34N\"\r\n"
              "\"LONGITUDE=09345.67W\"\r\n\"TempCORRECTION=-15\"\r\n\"KPH=N\"\r\n"
              "\"LOGFILE NAME=WX.LOG\"\r\n\"Hilltop\"\r\n\"\"\r\n\"N0CALL\"\r\n"
              "\"APRSFORMAT=STANDARD\"\r\n");
}

}  // namespace
}  // namespace vtl::e2e
