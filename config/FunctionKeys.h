// FKEYS.VTL (texts of the function keys) and LOC.VTL (place names of heard stations).
#pragma once

namespace vtl {

struct Program;

void LoadFunctionKeys(Program& program);
void LoadLocations(Program& program);

}  // namespace vtl
