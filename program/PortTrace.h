// --trace FILE: every byte to and from the TNC and the station, a line a record, each with the
// local time of its first byte (to the millisecond) and its direction:
//
//   2027-01-02 10:18:22.682 to TNC       K<0D>
//   2027-01-02 10:18:22.690 from TNC     cmd:
//   2027-01-02 10:18:23.004 from station <0A>&CR&0064...<0D>
//
// Control characters and bytes above 126 are written as <XX>. A record of what is read ends at
// a carriage return or a line feed (one that opens a record stays in it), after 1024 bytes,
// before a write to the same port, or when the program finds the port empty a quarter of a
// second after its last byte. Records are appended whole, so the file can be followed while
// the program runs.
#pragma once

#include <memory>
#include <string>

namespace vtl {

class SerialPort;
struct Program;

class PortTrace {
public:
    ~PortTrace();
    // False, with the reason in `error`, when the file cannot be opened for appending.
    bool Open(const std::string& path, std::string& error);
    void Append(const std::string& line);

private:
    int fd_ = -1;
};

// The record's line: time stamp, direction, the bytes as shown.
std::string TraceLine(double wallSeconds, const std::string& direction, const std::string& bytes);

// Puts the port behind the trace when --trace was given; `what` is "TNC" or "station".
void TracePort(Program& program, std::unique_ptr<SerialPort>& port, const std::string& what);

}  // namespace vtl
