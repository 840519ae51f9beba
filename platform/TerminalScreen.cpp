// Remembers the grid it last drew and hands ncurses only the cells that differ, unless full_ asks
// for all of them. TakeOver must succeed before Draw or Beep does anything; Release leaves curses
// mode but keeps the screen object, which the next TakeOver resumes. Since curses works on one
// current screen, methods select theirs with set_term first. The define has to precede curses.h,
// which declares the wide character calls used here only when it is set.
#define NCURSES_WIDECHAR 1
#include "platform/TerminalScreen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <algorithm>

#include "platform/Cp437.h"
#include "platform/KeyDecoder.h"

// ncurses keeps its terminal description for the life of the process by design; that is not a
// leak of ours, and a sanitized build must still end cleanly.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its name and C linkage; each line of the string names a
    // library whose leaks it ignores.
    return "leak:libtinfo.so\nleak:libncursesw.so\n";
}
#endif

namespace vtl {
namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) in curses.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct KeyCap {
    const char* name;
    int scanCode;
};
// The names are terminfo capabilities. F2 to F9 are counted up from F1, while F10 to F12 have
// constants of their own.
constexpr KeyCap kKeyCaps[] = {
    {"kcuu1", scan::Up},   {"kcud1", scan::Down}, {"kcub1", scan::Left},    {"kcuf1", scan::Right},
    {"kpp", scan::PgUp},   {"knp", scan::PgDn},   {"khome", scan::Home},    {"kend", scan::End},
    {"kich1", scan::Ins},  {"kdch1", scan::Del},  {"kcbt", scan::ShiftTab}, {"kf1", scan::F1},
    {"kf2", scan::F1 + 1}, {"kf3", scan::F1 + 2}, {"kf4", scan::F1 + 3},    {"kf5", scan::F1 + 4},
    {"kf6", scan::F1 + 5}, {"kf7", scan::F1 + 6}, {"kf8", scan::F1 + 7},    {"kf9", scan::F1 + 8},
    {"kf10", scan::F10},   {"kf11", scan::F11},   {"kf12", scan::F12},
};

}  // namespace

TerminalScreen::TerminalScreen(int inFd, int outFd, bool utf8, std::string termType)
    : inFd_(inFd), outFd_(outFd), utf8_(utf8), termType_(std::move(termType)) {}

TerminalScreen::~TerminalScreen() {
    if (screen_ != nullptr) {
        set_term(screen_);
        if (active_) endwin();
        // The screen writes through the two streams, so it goes before they are closed.
        delscreen(screen_);
    }
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
}

std::string TerminalScreen::TooSmallText(int columns, int rows) {
    return "Ventrolo needs a terminal of 80 x 25; this one is " + std::to_string(columns) + " x " +
           std::to_string(rows);
}

bool TerminalScreen::TakeOver() {
    // A failed first attempt is final: unavailable_ is never reset.
    if (unavailable_) return false;
    if (active_) return true;
    if (screen_ == nullptr) {
        // Screen updates written into a file or a pipe would only be noise there.
        if (isatty(outFd_) != 1) {
            unavailable_ = true;
            return false;
        }
        // The streams get duplicates, so closing them in the destructor leaves the caller's
        // descriptors open.
        const int in = dup(inFd_);
        const int out = dup(outFd_);
        in_ = in >= 0 ? fdopen(in, "r") : nullptr;
        out_ = out >= 0 ? fdopen(out, "w") : nullptr;
        if (in_ != nullptr && out_ != nullptr) {
            screen_ = newterm(termType_.empty() ? nullptr : termType_.c_str(), out_, in_);
        }
        if (screen_ == nullptr) {
            unavailable_ = true;
            return false;
        }
        SetUp();
    } else {
        set_term(screen_);
        Resized();  // the size may have changed while the terminal was away
    }
    active_ = true;
    full_ = true;
    return true;
}

void TerminalScreen::SetUp() {
    // Raw mode delivers Ctrl+C and the like as bytes instead of signals.
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    meta(stdscr, TRUE);
    typeahead(-1);  // always finish an update, even with keys waiting
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    if (has_colors()) {
        start_color();
        // COLORS and COLOR_PAIRS are set by start_color. Without colours both members stay 0, and
        // DrawCell falls back to reverse and bold.
        colors_ = COLORS;
        colorPairs_ = COLOR_PAIRS;
    }
}

void TerminalScreen::Resized() {
    if (screen_ == nullptr) return;
    set_term(screen_);
    winsize size{};
    if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resize_term(size.ws_row, size.ws_col);
    }
    // Makes the next refresh clear the terminal and repaint it, whatever curses believes is on it.
    clearok(curscr, TRUE);
    full_ = true;
}

void TerminalScreen::Release() {
    if (!active_) return;
    set_term(screen_);
    endwin();
    active_ = false;
}

void TerminalScreen::Beep() {
    if (!active_) return;
    set_term(screen_);
    beep();
}

int TerminalScreen::PairFor(int foreground, int background) {
    // Foreground 0 to 15 and background 0 to 7 give keys up to 15 * 8 + 7 = 127, the last entry of
    // pairs_. An entry of 0 means not allocated yet, as pairs are handed out from 1.
    const int key = foreground * 8 + background;
    if (pairs_[key] != 0) return pairs_[key];
    if (nextPair_ >= colorPairs_) return 0;  // out of pairs: the terminal's own colours
    // With 16 colours, bright red 12 becomes COLOR_RED + 8; with fewer, the bright bit is left to
    // DrawCell, which shows it as bold.
    const short fg = colors_ >= 16
                         ? static_cast<short>(kCursesColor[foreground & 7] + (foreground & 8))
                         : kCursesColor[foreground & 7];
    init_pair(static_cast<short>(nextPair_), fg, kCursesColor[background]);
    pairs_[key] = nextPair_;
    return nextPair_++;
}

void TerminalScreen::DrawCell(int index, const Cell& cell) {
    // Attribute 0x9E, for example, is blink, background 1 (blue) and foreground 14 (yellow). With
    // 8 colours that foreground becomes 6 plus bold.
    const int foreground = cell.attr & 0x0F;
    const int background = (cell.attr >> 4) & 0x07;
    attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
    int pair = 0;
    if (colors_ >= 8) {
        pair = PairFor(colors_ >= 16 ? foreground : foreground & 7, background);
        if (colors_ < 16 && (foreground & 8)) attrs |= A_BOLD;
    } else {
        if (background != 0) attrs |= A_REVERSE;
        if (foreground & 8) attrs |= A_BOLD;
    }
    const wchar_t glyph[2] = {
        utf8_ ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch))
              : static_cast<wchar_t>(static_cast<unsigned char>(Cp437ToAscii(cell.ch))),
        L'\0'};
    cchar_t drawn{};
    setcchar(&drawn, glyph, attrs, static_cast<short>(pair), nullptr);
    // The bottom right cell cannot advance the cursor; ncurses reports that, the cell is drawn.
    mvadd_wch(index / ScreenColumns, index % ScreenColumns, &drawn);
}

bool TerminalScreen::Differs(const CellGrid& cells, const CursorState& cursor) const {
    return active_ && (full_ || cursor != drawnCursor_ || cells != drawn_);
}

void TerminalScreen::Draw(const CellGrid& cells, const CursorState& cursor) {
    if (!active_) return;
    set_term(screen_);
    int rows = 0, columns = 0;
    getmaxyx(stdscr, rows, columns);
    if (rows < ScreenRows || columns < ScreenColumns) {
        // The notice is sent once and again only after a resize or take-over. drawn_ is left alone
        // meanwhile, as the grid isn't on the terminal.
        if (!tooSmall_ || full_) {
            erase();
            mvaddnstr(0, 0, TooSmallText(columns, rows).c_str(), columns);
            curs_set(0);
            cursorVisibility_ = 0;
            refresh();
        }
        tooSmall_ = true;
        full_ = false;
        return;
    }
    if (tooSmall_) {
        tooSmall_ = false;
        erase();
        // The notice has replaced the grid, so comparing with drawn_ would leave unchanged cells
        // blank.
        full_ = true;
    }
    for (int i = 0; i < ScreenRows * ScreenColumns; ++i) {
        const Cell& cell = cells[static_cast<std::size_t>(i)];
        if (full_ || cell != drawn_[static_cast<std::size_t>(i)]) DrawCell(i, cell);
    }
    drawn_ = cells;
    drawnCursor_ = cursor;
    full_ = false;
    const int visibility = cursor.visible ? 1 : 0;
    if (visibility != cursorVisibility_) {
        curs_set(visibility);
        cursorVisibility_ = visibility;
    }
    // Grid positions count from 1, curses from 0, and a position outside the grid is pulled to its
    // edge. This must follow the cell loop, because drawing a cell moves the cursor too.
    move(std::clamp(cursor.row, 1, ScreenRows) - 1,
         std::clamp(cursor.column, 1, ScreenColumns) - 1);
    wnoutrefresh(stdscr);
    doupdate();
}

std::vector<std::pair<std::string, std::string>> TerminalScreen::KeySequences() const {
    std::vector<std::pair<std::string, std::string>> sequences;
    if (screen_ == nullptr) return sequences;
    set_term(screen_);
    for (const KeyCap& cap : kKeyCaps) {
        const char* bytes = tigetstr(cap.name);
        // tigetstr gives null for a capability the terminal lacks and -1 for a name that isn't a
        // string capability.
        if (bytes == nullptr || bytes == reinterpret_cast<const char*>(-1)) continue;
        sequences.emplace_back(bytes, ExtendedKey(cap.scanCode));
    }
    return sequences;
}

}  // namespace vtl
