// The WxNode interpreter of "//" commands from connected stations.
#pragma once

namespace vtl {

struct Program;

void InterpretCommandLine(Program& program);

}  // namespace vtl
