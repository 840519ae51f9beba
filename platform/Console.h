// The plain terminal, used while the screen is not drawn: text written as it comes (code page
// 437 shown as glyphs, line ends, tabs and the bell kept), lines read in the terminal's normal
// line mode. Reading takes whatever is there without blocking; the platform waits in poll().
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vtl {

class Console {
public:
    Console(int inFd, int outFd, bool utf8);

    void Write(std::string_view text);
    void Clear();
    void Bell();

    int InFd() const { return inFd_; }
    bool AtEnd() const { return atEnd_; }
    // Reads what is waiting (call when the input is readable); the line without its end once
    // one is complete, or what was read before the input ended.
    std::optional<std::string> ReadAvailable();

private:
    void WriteRaw(std::string_view bytes);

    int inFd_, outFd_;
    bool utf8_;
    bool outIsTerminal_;
    bool atEnd_ = false;
    std::string line_;
};

}  // namespace vtl
