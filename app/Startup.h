// Start-up: from the command line to the first pass of the main loop.
#pragma once

namespace vtl {

struct Program;

// Runs every start-up step in order. Ends the program with ProgramExit on a bad configuration,
// no station data, a key while searching, the wrong station mode, or any error on the way.
void RunStartup(Program& program);

}  // namespace vtl
