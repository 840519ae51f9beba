// The menu of Alt+U: the digipeater paths of DIGI.VTL, numbered 1 to 9; the chosen one is sent
// to the TNC as one line. Drawn inside the "DigiPaths" window the caller has opened.
#pragma once

namespace vtl {

struct Program;

inline constexpr int MaxDigiPaths = 9;

void DigiPathMenu(Program& program);

}  // namespace vtl
