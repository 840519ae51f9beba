// The WxNode interpreter of "//" commands from connected stations.
#pragma once

namespace vtl {

struct Program;
struct TncLineValue;

void InterpretCommandLine(Program& program, const TncLineValue& line);

}  // namespace vtl
