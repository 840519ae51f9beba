// An outgoing TCP connection that never blocks: the name lookup, the connect, every write and
// every read happen inside the platform's waits, which end when the connection makes progress
// (it opens, fails, bytes arrive, the far end closes). The owner looks at it between waits.
//
//   Connecting --(connected)--> Open --(far end closes)--> Closed
//        \--(lookup or connect fails)--> Failed
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vtl {

enum class NetState { Connecting, Open, Closed, Failed };

// The line rules of every connection: a line ends at LF (a CR before it goes with it); once the
// far end has closed, what is left is the last line.
bool HasNetLine(const std::string& received, bool closed);
std::optional<std::string> TakeNetLine(std::string& received, bool closed);

// Why a connection never opened.
enum class NetFailure { None, NoRoute, Refused, Other };

class NetConnection {
public:
    virtual ~NetConnection() = default;
    virtual NetState State() = 0;
    virtual NetFailure Failure() const = 0;
    // The system's words for the failure ("Connection refused"), for messages.
    virtual const std::string& FailureText() const = 0;
    // The next whole line from the far end without its CR LF, or nothing yet.
    virtual std::optional<std::string> TakeLine() = 0;
    // True when TakeLine has a line to give.
    virtual bool HasLine() const = 0;
    // Queued and sent as the connection takes it; dropped unless the connection is open.
    virtual void Write(std::string_view bytes) = 0;
    // Half-closes once everything queued has gone out; the far end then sees the end.
    virtual void FinishSending() = 0;
    // True once everything queued has been handed to the system.
    virtual bool AllSent() = 0;
};

}  // namespace vtl
