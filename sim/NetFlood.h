// A hostile network TNC for the floods: it listens on 127.0.0.1 and sends to each connection,
// as fast as the connection takes it, one of:
//   agw        valid AGW 'K' monitor frames      kiss       valid KISS data frames
//   kiss-long  KISS frames of 64 KB (too long)   fend       nothing but FEND bytes
//   flap       nothing: every connection is closed as soon as it is accepted
// The monitor frames carry the TNC flood's lines, so that each counts one heard packet.
#pragma once

#include <string>

namespace vtl {

// The bytes sent again and again for `kind`; "" for flap. Raises SimError for an unknown kind.
std::string NetFloodPattern(const std::string& kind);
// Listens on 127.0.0.1:`port` (0: any free port), prints the port on one line, and serves one
// connection at a time until it is killed.
[[noreturn]] void RunNetFlood(const std::string& kind, int port);

}  // namespace vtl
