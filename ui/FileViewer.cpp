// The file viewer: a whole text file read into memory first, then moved through a screen of
// 24 lines at a time.
#include <algorithm>
#include <string>
#include <vector>

#include "program/Program.h"
#include "program/Waits.h"
#include "screen/ScreenLayout.h"
#include "ui/PopupWindows.h"
#include "ui/EditField.h"
#include "ui/KeptPrompt.h"
#include "util/File.h"
#include "util/FileUtil.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int MaxLines = 480;
constexpr int RoomForLines = 520;  // the last screen from line 479 reaches 502
constexpr int LastTopLine = 479;
constexpr int ShownLines = 24;
// The lines' text storage: reading stops when less than MinFree of it is left, so a file
// without line ends (or any binary file) is read only this far.
constexpr std::size_t TextStorage = 65536;
constexpr std::size_t MinFree = 5000;
// The answer to the name prompt stays on its row.
constexpr std::size_t MaxNameLength = 66;
constexpr int AltV = 47;

namespace key {
constexpr int Up = 18432, Down = 20480, PgUp = 18688, PgDn = 20736, Home = 18176, End = 20224,
              Esc = 27;
}

std::string PadCut(const std::string& text, int width) {
    return TextHead(text + Blanks(width), width);
}

// Like ReadLine, but never past `room` characters.
std::string ReadLineWithin(File& file, std::size_t room) {
    std::string line;
    int c = file.ReadChar();
    while (c != -1 && c != '\r' && c != '\n') {
        line += static_cast<char>(c);
        if (line.size() >= room) return line;
        c = file.ReadChar();
    }
    if (c == '\r' && file.PeekChar() == '\n') file.ReadChar();
    return line;
}

struct ViewerText {
    std::vector<std::string> lines = std::vector<std::string>(RoomForLines + 1);  // 1-based
    int lastLine = 0;
};

ViewerText ReadViewerText(const std::string& path) {
    ViewerText text;
    File file(path, File::Mode::Read);
    std::size_t used = 0;
    while (text.lastLine < MaxLines && !file.AtEnd()) {
        std::string line = ReadLineWithin(file, TextStorage - used);
        used += line.size();
        text.lines[++text.lastLine] = std::move(line);
        if (TextStorage - used < MinFree) break;
    }
    return text;
}

void Draw(Screen& screen, const ViewerText& text, int topLine, const std::string& name) {
    std::string header = "Line:" + PadCut(NumberText(topLine), 8) + "File: " + PadCut(name, 19) +
                         "Quit: ESC" + Blanks(3) + "Move " + CharText(24) + " " + CharText(25) +
                         " PGUP PGDN HOME END   ";
    screen.PrintAt(1, 1, header);
    screen.SetColors(NormalColors);
    for (int k = 0; k < ShownLines; ++k)
        screen.PrintAt(2 + k, 1, PadCut(text.lines[topLine + k], 80));
}

int Moved(int code, int topLine, int lastLine) {
    switch (code) {
        case key::Up: return topLine > 1 ? topLine - 1 : topLine;
        case key::Down: return lastLine > topLine ? std::min(topLine + 1, LastTopLine) : topLine;
        case key::PgUp: return topLine > 1 ? std::max(topLine - ShownLines, 1) : topLine;
        case key::PgDn: return lastLine - ShownLines > topLine ? topLine + ShownLines : topLine;
        case key::Home: return 1;
        case key::End: return lastLine - ShownLines > topLine ? lastLine - ShownLines : topLine;
        default: return topLine;
    }
}

}  // namespace

void FileViewer(Program& program) {
    Screen& screen = program.screen;
    std::string name = "MSG.VTL";
    std::string path = program.paths.File(name);
    if (program.ViewerAsksName == 0) {
        program.MessageWaiting = 0;
        if (FileExists(path) == 0) return;
    } else {
        std::string typed;
        ResumePrompt(program, AltV, typed);
        screen.ClearWindow();
        screen.Print({"File to view", "? "}, LineEnd::Join);
        TypedLineEnd end = ReadTypedLine(program, typed, MaxNameLength);
        if (end == TypedLineEnd::WorkWaiting) {
            KeepPrompt(program, AltV, 0, typed);
            return;
        }
        if (end == TypedLineEnd::Cancelled || typed.empty()) return;
        name = typed;
        // The station's files carry DOS names: "t30.txt" is T30.TXT.
        path = name.starts_with('/') ? name : FindFileIgnoringCase(program.paths.stationDir, name);
        if (path.empty() || FileExists(path) == 0) {
            screen.Print({name + " not found."});
            screen.Print({"Press any key..."}, LineEnd::Join);
            std::string key;
            WaitKeyOrWork(program, key);
            return;
        }
    }

    ViewerText text = ReadViewerText(path);
    screen.ClearWindow();
    int topLine = 1;
    for (;;) {
        Draw(screen, text, topLine, name);
        int code = WaitKeyCode(program);
        topLine = Moved(code, topLine, text.lastLine);
        if (WorkIsWaiting(program)) return;
        if (code == key::Esc) return;
    }
}

}  // namespace vtl
