// Demo mode: a simulated station and TNC on two pseudo-terminals, then a normal run.
#pragma once

#include "app/CommandLine.h"

namespace vtl {

int RunDemo(CommandLine commandLine, const char* argv0);

}  // namespace vtl
