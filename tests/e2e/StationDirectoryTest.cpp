// One station directory and one device per running program: a second ventrolo on either is
// refused at once with a message, and the first goes on. A directory that is not there yet is
// made, with a notice.
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

// Another ventrolo beside the one under test, with no keyboard; its status and all it wrote.
CommandResult RunAnother(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"sh", "-c", "exec \"$0\" \"$@\" </dev/null", E2E_VENTROLO};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command, true);
}

// The value after `option` on the command line of process `pid`.
std::string ArgumentOf(pid_t pid, const std::string& option) {
    std::istringstream words(ReadFile("/proc/" + std::to_string(pid) + "/cmdline"));
    for (std::string word; std::getline(words, word, '\0');) {
        if (word == option && std::getline(words, word, '\0')) return word;
    }
    return "";
}

TEST_F(E2E, ASecondProgramOnTheSameDirectoryOrDeviceIsRefused) {
    StartProgram();
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 20.0));
    const std::string tncDevice = ArgumentOf(ProgramPid(), "--com1");
    ASSERT_FALSE(tncDevice.empty());

    CommandResult sameDirectory =
        RunAnother({"--dir", StationDir(), "--com1", "/dev/null", "--com2", "/dev/null"});
    EXPECT_EQ(sameDirectory.status, 5);
    EXPECT_EQ(sameDirectory.output, "ventrolo: the station directory " + StationDir() +
                                        " is in use by another Ventrolo; stop that one first or "
                                        "give this one another --dir\n");

    const std::string otherDir = RigDir() + "/other";
    std::filesystem::create_directories(otherDir);
    std::filesystem::copy_file(StationDir() + "/Q7WX.CFG", otherDir + "/Q7WX.CFG");
    CommandResult sameDevice =
        RunAnother({"--dir", otherDir, "--com1", tncDevice, "--com2", "/dev/null"});
    EXPECT_EQ(sameDevice.status, 5);
    EXPECT_NE(sameDevice.output.find("cannot open " + tncDevice +
                                     " (COM1): it is in use by another program (locked)"),
              std::string::npos)
        << sameDevice.output;

    // The first one never noticed.
    EXPECT_TRUE(WaitForScreen("Press ALT+q to quit"));
    Alt('q');
    ASSERT_TRUE(WaitForScreen("Press Y to Confirm"));
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
    EXPECT_FALSE(std::filesystem::exists(otherDir + "/WX.LOG"));
}

TEST_F(E2E, AMissingStationDirectoryIsMadeWithANotice) {
    const std::string dir = RigDir() + "/home/wx";
    const mode_t oldMask = umask(022);
    // No configuration there yet, and no terminal to answer the set-up dialog: it says where
    // it would write, then ends for want of answers.
    CommandResult run = RunAnother({"--dir", dir, "--com1", "/dev/null", "--com2", "/dev/null"});
    umask(oldMask);

    EXPECT_TRUE(run.output.starts_with("ventrolo: created the station directory " + dir + "\n"))
        << run.output;
    EXPECT_NE(run.output.find("No configuration yet: these questions write " + dir +
                              "/Q7WX.CFG.\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.status, 5);
    struct stat info {};
    ASSERT_EQ(stat(dir.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0750u);
}

}  // namespace
}  // namespace vtl::e2e
