// The keyboard's terminal mode outside the drawn screen: keys one at a time, unechoed, with
// Ctrl+C as a character (a key ends the station search without Enter); lines in the terminal's
// own mode for the set-up dialog; the user's mode given back at the end.
#pragma once

#include <termios.h>

namespace vtl {

class KeyboardMode {
public:
    explicit KeyboardMode(int fd) : fd_(fd) {}
    ~KeyboardMode() { Restore(); }
    KeyboardMode(const KeyboardMode&) = delete;
    KeyboardMode& operator=(const KeyboardMode&) = delete;

    void Keys();
    void Lines() { Restore(); }
    void Restore();

private:
    int fd_;
    bool saved_ = false;
    bool inKeys_ = false;
    termios original_{};
};

}  // namespace vtl
