// What may not reach the TNC from outside: the bytes a TNC acts on instead of sending.
#pragma once

#include <string>

namespace vtl {

// True for a byte that a TNC acts on instead of sending: ASCII control characters and DEL, also
// with the eighth bit set (a TNC set to 7-bit words strips it, and 0x83 would be Ctrl+C).
bool IsTncControl(char c);

// A line that goes out in converse mode, as the transmit queue writes it. Its text can come
// from the air (a sender's call, a connect notice, a heard report): a control character in it
// would start a new TNC line or, as Ctrl+C, put the TNC in command mode and run the rest as a
// command. A carriage return that ends the text is its line end; every other control character
// is dropped and counted in `dropped`. Only command lines (the program's own, and what the
// operator types) may carry control characters.
std::string ConverseLine(const std::string& text, long& dropped);

}  // namespace vtl
