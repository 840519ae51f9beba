// Text from outside (the air, a TNC, a server) on its way into one of the station's files.
// `cat` or `tail -f` of such a file in a terminal obeys whatever control characters it holds,
// so every C0 and C1 control character and DEL becomes a visible stand-in, one for one (record
// layouts keep their lengths). The file's own line ends are added by the writer, after this.
#pragma once

#include <string>
#include <string_view>

namespace vtl {

inline constexpr char FileTextStandIn = '?';

// Whether the byte is one a terminal could act on: C0, DEL or C1.
constexpr bool IsFileControl(unsigned char c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string FileText(std::string_view text);

// For the byte traces, which must show every byte: each one outside printable ASCII as "<XX>".
std::string ShowControlChars(std::string_view text);

}  // namespace vtl
