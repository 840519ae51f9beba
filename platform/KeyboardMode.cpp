/*
 * Switches the terminal between single keys and its own mode; the mode is saved once, at the first
 * successful read, and Restore does nothing before that.
 */
#include "platform/KeyboardMode.h"

#include <unistd.h>

namespace vtl {

void KeyboardMode::Keys() {
    if (inKeys_ || !isatty(fd_)) return;
    if (!saved_) {
        if (tcgetattr(fd_, &original_) != 0) return;
        saved_ = true;
    }
    termios keys = original_;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    keys.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    // With both 0, a read returns at once even when no key is waiting.
    keys.c_cc[VMIN] = 0;
    keys.c_cc[VTIME] = 0;
    if (tcsetattr(fd_, TCSANOW, &keys) == 0) inKeys_ = true;
}

void KeyboardMode::Restore() {
    if (!saved_) return;
    tcsetattr(fd_, TCSANOW, &original_);
    inKeys_ = false;
}

}  // namespace vtl
