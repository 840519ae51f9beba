/*
 * Fills the text window with a fixed page of keys, commands, startup options and optional files,
 * then holds it until a key arrives or work is waiting. The page is one table of ready-made rows,
 * so the two columns are aligned by the blanks inside each string.
 */
#include "program/Program.h"
#include "program/Waits.h"
#include "screen/ScreenLayout.h"
#include "ui/PopupWindows.h"

namespace vtl {

namespace {

// Rows 2 to 24, each written from column 6.
constexpr const char* HelpLines[] = {
    "ALT+A - All beacons            PgUp - Scrollback",
    "ALT+B - Beacon ON/OFF          PgDn - Connects log",
    "ALT+C - Copy Files             DEL  - Clear Screen",
    "ALT+D - DOS",
    "ALT+E - Every update",
    "ALT+F - initialize tnc         COMMANDS:",
    "ALT+G - Greeting               =========",
    "ALT+H - Help                   //ALL   //WX   //LONG   //YES   //BAR",
    "ALT+I - set TNC tIme           //HELP  //BUL  //ITEMP  //VER   //CON",
    "ALT+J - KILL WX.ERR            //BTx %text%  //BEACON",
    "ALT+L - LONG term",
    "ALT+M - read MSGs",
    "ALT+O - Bulletins/Msgs         STARTUP OPTIONS:",
    "ALT+Q - QUIT                   ================",
    "ALT+R - Traffic Count          /ABx   /NC    /NOCLOCK   /NOWX    /B:",
    "ALT+S - Clear ScrollBack",
    "ALT+T - Transmit Beacon",
    "ALT+U - UNPROTO (digipath)",
    "ALT+V - Viewer                 OPTIONAL FILES:",
    "ALT+W - Write beacon log       ===============",
    "ALT+X - Toggle WxNode          INIT.TNC  LONG.VTL   HELP.VTL",
    "ALT+Y - Yesterday              BUL.VTL   FKEYS.VTL  LOC.VTL  YTD.VTL",
    "ALT+Z - Set Clock",
};

}  // namespace

void HelpWindow(Program& program) {
    Screen& screen = program.screen;
    screen.SetColors(BarColors);
    screen.ClearWindow();
    // The 23 strings take rows 2 to 24 exactly; another entry would be placed on row 25.
    int row = 2;
    for (const char* line : HelpLines) {
        // The cursor is set afresh for each row, since column 6 has to be restored after every
        // printed line.
        screen.MoveCursor(row++, 6);
        screen.Print({line});
    }
    // The key is read into the program's own keyText, so it outlives this window. Waiting work
    // ends the wait as well.
    WaitKeyOrWork(program, program.keyText);
}

}  // namespace vtl
