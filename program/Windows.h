// The bracket every full-screen window follows: save, draw, restore, bars redrawn.
#pragma once

namespace vtl {

struct Program;

void SaveScreen(Program& program);
void OpenFullScreen(Program& program, int row);
// Restores the saved screen, empties the key text and redraws the status line.
void RestoreScreen(Program& program);
void RestoreTextRegion(Program& program);

}  // namespace vtl
