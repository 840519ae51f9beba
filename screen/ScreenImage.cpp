#include "screen/Screen.h"

namespace vtl {

// Whole-grid copies: the cursor, the colours and the window belong to the Screen, not the cells.
void SaveScreenImage(const Screen& screen, ScreenImage& image) { image = screen.Cells(); }

void RestoreScreenImage(Screen& screen, const ScreenImage& image) { screen.Cells() = image; }

}  // namespace vtl
