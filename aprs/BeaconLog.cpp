/*
 * Builds the complete log text first, then appends it with a single write.
 */
#include "aprs/BeaconLog.h"

#include "util/File.h"
#include "util/Text.h"

namespace vtl {

namespace {
constexpr int LongLine = 80;
constexpr int FirstPart = 79;
constexpr int SecondPart = 20;
}  // namespace

void AppendToBeaconLog(const std::string& path, const std::string& line) {
    std::string text = line + "\r\n";
    // Exactly 80 characters still go out whole; of 120, the last 21 are dropped.
    if (static_cast<int>(line.size()) > LongLine)
        text = TextHead(line, FirstPart) + "\r\n" + TextSlice(line, FirstPart + 1, SecondPart) +
               "\r\n";
    File log(path, File::Mode::Append);
    log.Write(text);
    log.Close();
}

}  // namespace vtl
