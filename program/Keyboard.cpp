/*
 * Delivers keys one poll at a time, replacing an assigned function key by its text. Pending text
 * goes out before the platform is asked again, so keys typed meanwhile come after it.
 */
#include "program/Keyboard.h"

#include "platform/KeyDecoder.h"
#include "program/Program.h"

namespace vtl {

namespace {

// The slot of FunctionKeyData::keyTexts for an extended key, 0 when it is no function key.
int FunctionKeySlot(const std::string& key) {
    if (key.size() != 2 || key[0] != '\0') return 0;
    // Without the cast, codes above 127 would be negative where char is signed.
    int scanCode = static_cast<unsigned char>(key[1]);
    if (scanCode >= scan::F1 && scanCode <= scan::F10) return scanCode - scan::F1 + 1;
    if (scanCode == scan::F11) return 11;
    if (scanCode == scan::F12) return 12;
    return 0;
}

// The text must not be empty.
std::string TakeFirst(std::string& text) {
    std::string first(1, text.front());
    text.erase(0, 1);
    return first;
}

}  // namespace

std::string PollKeyboard(Program& program) {
    FunctionKeyData& keys = program.FunctionKeys;
    if (!keys.pendingText.empty()) return TakeFirst(keys.pendingText);
    std::string key = program.platform.PollKey();
    int slot = FunctionKeySlot(key);
    // An unassigned function key is passed on as it came.
    if (slot == 0 || keys.keyTexts[slot].empty()) return key;
    keys.pendingText = keys.keyTexts[slot];
    return TakeFirst(keys.pendingText);
}

bool KeyboardTextPending(const Program& program) {
    return !program.FunctionKeys.pendingText.empty();
}

}  // namespace vtl
