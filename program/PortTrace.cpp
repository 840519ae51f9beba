/*
 * Wraps a serial port in another that forwards every call and also records the bytes in a trace
 * file. Bytes read collect in read_ until EndRead turns them into one line, while each write
 * becomes a line at once. TracePort swaps the wrapper in, so the port's users need not know of it.
 */
#include "program/PortTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/LocalClock.h"
#include "platform/SerialPort.h"
#include "program/Program.h"
#include "util/FileText.h"

namespace vtl {

namespace {

constexpr std::size_t MaxRecordBytes = 1024;  // a station record is 454
// A record read ends when the port has been quiet this long (seen at the reader's next look).
constexpr double QuietSeconds = 0.25;

double WallSeconds(Platform& platform) {
    const WallTime now = platform.RealNow();
    return static_cast<double>(now.seconds) + now.nanos / 1e9;
}

// Owns the real port but shares the trace, so several ports can append to one file and it stays
// open while a wrapper still holds it.
class TracedSerialPort : public SerialPort {
public:
    TracedSerialPort(std::unique_ptr<SerialPort> port, std::shared_ptr<PortTrace> trace,
                     Platform& platform, const std::string& what)
        : port_(std::move(port)),
          trace_(std::move(trace)),
          platform_(platform),
          to_("to " + what),
          from_("from " + what) {}
    // Writes out an unfinished record; the members are still alive while this body runs.
    ~TracedSerialPort() override { EndRead(); }

    int Waiting() override {
        const int waiting = port_->Waiting();
        // The quiet time is noticed only when the caller polls. With the last byte at 10.00 s, a
        // poll at 10.20 leaves the record open and one at 10.30 ends it.
        if (waiting == 0 && !read_.empty() && WallSeconds(platform_) - lastReadAt_ > QuietSeconds)
            EndRead();
        return waiting;
    }
    int ReadChar() override {
        const int code = port_->ReadChar();
        // A negative code carries no character, so it is passed on without touching the record.
        if (code < 0) return code;
        const char c = static_cast<char>(code);
        lastReadAt_ = WallSeconds(platform_);
        if (read_.empty()) readAt_ = lastReadAt_;
        read_ += c;
        // The character is already in read_, so a size above 1 means the line feed did not open
        // the record. For "cmd:\r\n" the return ends one record and the line feed starts the next.
        const bool lineEnd = c == '\r' || (c == '\n' && read_.size() > 1);
        if (lineEnd || read_.size() >= MaxRecordBytes) EndRead();
        return code;
    }
    void Write(std::string_view bytes) override {
        // What was read before this write must come before it in the file.
        EndRead();
        trace_->Append(TraceLine(WallSeconds(platform_), to_, std::string(bytes)));
        port_->Write(bytes);
    }
    void ExpectCharacters(int count) override { port_->ExpectCharacters(count); }
    void SetLoopReading(bool on) override { port_->SetLoopReading(on); }
    bool ReturnIsNews() const override { return port_->ReturnIsNews(); }
    int TakeLossSummary() override { return port_->TakeLossSummary(); }
    const std::string& Name() const override { return port_->Name(); }
    const std::string& Device() const override { return port_->Device(); }
    bool LinkDown() const override { return port_->LinkDown(); }

private:
    void EndRead() {
        if (read_.empty()) return;
        trace_->Append(TraceLine(readAt_, from_, read_));
        read_.clear();
    }

    std::unique_ptr<SerialPort> port_;
    std::shared_ptr<PortTrace> trace_;
    Platform& platform_;
    std::string to_, from_;
    std::string read_;  // the record being read
    double readAt_ = 0;      // its first byte's wall time
    double lastReadAt_ = 0;  // the last byte's
};

}  // namespace

PortTrace::~PortTrace() {
    if (fd_ >= 0) ::close(fd_);
}

bool PortTrace::Open(const std::string& path, std::string& error) {
    // O_CLOEXEC keeps the descriptor out of programs started later. On failure fd_ is negative,
    // which makes Append and the destructor do nothing.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) error = std::strerror(errno);
    return fd_ >= 0;
}

void PortTrace::Append(const std::string& line) {
    if (fd_ < 0) return;
    // A trace that cannot be written (a full disk) must not stop the station: the line is lost.
    const ssize_t written = ::write(fd_, line.data(), line.size());
    (void)written;
}

std::string TraceLine(double wallSeconds, const std::string& direction, const std::string& bytes) {
    double whole = std::floor(wallSeconds);
    int millis = static_cast<int>(std::lround((wallSeconds - whole) * 1000));
    // Rounding can reach a full second: 22.9996 gives 1000 milliseconds, carried over to 23.000.
    if (millis == 1000) {
        whole += 1;
        millis = 0;
    }
    const LocalTime t = LocalTimeAt(static_cast<std::time_t>(whole));
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, millis);
    std::string label = direction;
    // "from station" is exactly 12 characters, so padding "to TNC" with six blanks lines up the
    // bytes.
    if (label.size() < 12) label.resize(12, ' ');
    return stamp + label + " " + ShowControlChars(bytes) + "\n";
}

void TracePort(Program& program, std::unique_ptr<SerialPort>& port, const std::string& what) {
    // Without a trace, or with a null port, the pointer is left as it was. Each further call would
    // add another wrapper and record the bytes twice.
    if (!program.portTrace || !port) return;
    port = std::make_unique<TracedSerialPort>(std::move(port), program.portTrace, program.platform,
                                              what);
}

}  // namespace vtl
