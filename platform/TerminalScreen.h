// Draws the cell grid on a terminal with ncursesw: each cell as the glyph of its code page 437
// character in its PC colours. The terminal is taken over on demand and given back in its
// normal mode for the shell and at the end. Keys are not read here: the terminal is left in
// raw mode without keypad translation and the platform decodes the bytes itself.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/Cells.h"

struct screen;

namespace vtl {

struct CursorState {
    int row = 1;
    int column = 1;
    bool visible = true;
    bool operator==(const CursorState&) const = default;
};

class TerminalScreen {
public:
    // `termType` empty: the TERM of the environment.
    TerminalScreen(int inFd, int outFd, bool utf8, std::string termType = {});
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // False when there is no terminal that can be drawn on (the program then runs unseen).
    bool TakeOver();
    bool Active() const { return active_; }
    // Draws the cells that changed since the last draw, or everything after a take-over or a
    // resize; on a terminal below 80 x 25 it shows only a line that says so.
    void Draw(const CellGrid& cells, const CursorState& cursor);
    // Whether Draw would send anything: a cell or the cursor changed, or everything is due.
    bool Differs(const CellGrid& cells, const CursorState& cursor) const;
    // Reads the new size from the terminal; the next Draw draws everything.
    void Resized();
    void Release();
    void Beep();
    // The key sequences of the terminal's terminfo entry, as key texts; empty before TakeOver.
    std::vector<std::pair<std::string, std::string>> KeySequences() const;

    static std::string TooSmallText(int columns, int rows);

private:
    void SetUp();
    int PairFor(int foreground, int background);
    void DrawCell(int index, const Cell& cell);

    int inFd_, outFd_;
    bool utf8_;
    std::string termType_;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    screen* screen_ = nullptr;
    bool unavailable_ = false;
    bool active_ = false;
    bool full_ = true;
    bool tooSmall_ = false;
    int colors_ = 0;
    int colorPairs_ = 0;
    int nextPair_ = 1;
    int pairs_[16 * 8] = {};
    int cursorVisibility_ = -1;
    CellGrid drawn_{};
    CursorState drawnCursor_;
};

}  // namespace vtl
