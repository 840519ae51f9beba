// A serial port with its own receive buffer of a fixed capacity, filled from the device
// without blocking by the platform's polls and waits. Characters beyond the capacity are lost
// and error 69 is raised where the reader meets the loss (ReceiveBuffer), unless the main loop
// is reading the port (SetLoopReading): they wait in the device then.
#pragma once

#include <string>
#include <string_view>

namespace vtl {

class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Characters waiting in the receive buffer (filled by the platform's polls and waits).
    virtual int Waiting() = 0;
    // Takes one character; -1 when none is waiting. Raises 69 after an overflow.
    virtual int ReadChar() = 0;
    virtual void Write(std::string_view bytes) = 0;
    // The reader has no work until `count` more characters are there: a wait need not end for
    // this port before they can have arrived at the line's speed. 0 ends waits at every
    // character again (as does the next call).
    virtual void ExpectCharacters(int /*count*/) {}
    // On while the main loop itself reads the port (its look each pass, its wait for work):
    // the device then keeps what the buffer has no room for, so that a burst waits there (a
    // pseudo-terminal's writer is held back; a line at a few thousand baud fills the device far
    // slower than the loop empties it). Off (a window, a wait inside a command) the device is
    // drained, and what the buffer cannot take is lost and counted (69).
    virtual void SetLoopReading(bool /*on*/) {}
    // "COM1" or "COM2", and the device it stands for, for messages.
    virtual const std::string& Name() const = 0;
    virtual const std::string& Device() const = 0;
    // True while the device cannot be reached: a network TNC's link, a serial device that went
    // away (unplugged); the port then reads nothing and drops what is written. Shown on the
    // status row.
    virtual bool LinkDown() const { return false; }
    // For a link that keeps failing (LinkEpisode): whether its last return is to be written in
    // WX.ERR, and the losses to sum up there now (0: no line).
    virtual bool ReturnIsNews() const { return true; }
    virtual int TakeLossSummary() { return 0; }
};

}  // namespace vtl
