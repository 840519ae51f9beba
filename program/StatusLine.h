// The fixed frame every window restores: the header bars and the status rows.
#pragma once

namespace vtl {

struct Program;

// Header bars and status rows; leaves the text window at rows 15-22, cursor row 15 column 1.
void DrawStatusLine(Program& program);
// The status line redrawn in the middle of other output: the text window and cursor stay.
void RedrawStatusLineInPlace(Program& program);
// The upload mark at row 24, column 44, when an upload to APRS-IS is set up: "APRS-IS OK" after
// an upload, "APRS-IS !n" after n failures since the last one. Window, cursor and colours stay.
void DrawAprsIsMark(Program& program);

}  // namespace vtl
