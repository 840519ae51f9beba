// Ending the program from deep inside an operation: thrown, caught only by main, which gives the
// terminal back, prints the last messages again on the normal screen and exits with the status.
#pragma once

#include <string>
#include <vector>

namespace vtl {

namespace exitcode {
inline constexpr int Normal = 0;
inline constexpr int BadConfig = 1;
inline constexpr int NoStationData = 2;
inline constexpr int WrongMode = 3;
inline constexpr int KeyWhileSearching = 4;
inline constexpr int Fatal = 5;  // any other end: a port that cannot be opened, an error at start-up
inline constexpr int Usage = 64;
}  // namespace exitcode

struct ProgramExit {
    int status = exitcode::Normal;
    std::vector<std::string> messages;  // shown again after the terminal is restored
};

}  // namespace vtl
