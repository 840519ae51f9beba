/*
 * Collects received bytes into lines and writes each with a time stamp; until Open succeeds, Write
 * drops everything, so callers need not ask whether logging is on.
 */
#include "sim/TncLog.h"

#include <cstdio>

#include "sim/SimCalendar.h"
#include "sim/SimError.h"

namespace vtl {

void TncLog::Open(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) throw SimError("cannot create TNC log " + path);
}

// Saves a last line whose CR never came, stamped with the time of its first byte.
TncLog::~TncLog() {
    if (!partial_.empty()) Write(ShowControlChars(partial_), partialWall_);
}

std::string LogTimeStamp(double wallSeconds) {
    CivilTime t = CivilFromLocalSeconds(LocalSeconds(wallSeconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", t.hour, t.minute, t.second,
                  t.millisecond);
    return text;
}

void TncLog::Write(const std::string& text, double wallSeconds) {
    if (!file_.is_open()) return;
    file_ << LogTimeStamp(wallSeconds) << ' ' << text << '\n';
    file_.flush();
}

void TncLog::Received(std::string_view bytes, double wallSeconds) {
    for (char c : bytes) {
        if (c == '\r') {
            Write(ShowControlChars(partial_), wallSeconds);
            partial_.clear();
        } else {
            // Only the destructor uses this time; a completed line is stamped when its CR arrives,
            // and a lone CR logs an empty line.
            if (partial_.empty()) partialWall_ = wallSeconds;
            partial_ += c;
        }
    }
}

void TncLog::Transmitted(const std::string& header, const std::string& text, double wallSeconds) {
    Write("TX " + header + ":" + ShowControlChars(text), wallSeconds);
}

}  // namespace vtl
