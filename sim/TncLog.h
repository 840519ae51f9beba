// The simulated TNC's record of what reached it: one line per line received, stamped with the
// local time, "HH:MM:SS.mmm " and the text with its control characters shown as <03>, and one
// "TX " line for each packet it sent (header and text). The carriage return that ends a
// received line is not shown. Each line is flushed as written, so a test can read the file
// while the TNC runs.
#pragma once

#include "util/FileText.h"

#include <fstream>
#include <string>
#include <string_view>

namespace vtl {

class TncLog {
public:
    TncLog() = default;  // logs nothing until opened
    ~TncLog();
    TncLog(const TncLog&) = delete;
    TncLog& operator=(const TncLog&) = delete;

    void Open(const std::string& path);  // raises SimError when it cannot be created

    // Bytes as they arrive; a line is written when its CR has come.
    void Received(std::string_view bytes, double wallSeconds);
    void Transmitted(const std::string& header, const std::string& text, double wallSeconds);

private:
    void Write(const std::string& text, double wallSeconds);

    std::ofstream file_;
    std::string partial_;
    double partialWall_ = 0.0;
};

std::string LogTimeStamp(double wallSeconds);

}  // namespace vtl
