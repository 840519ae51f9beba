/*
 * Builds the login and report lines and picks the login answer apart, all as plain text without
 * touching the connection.
 */
#include "aprsis/AprsIsLogin.h"

#include <sstream>

namespace vtl {

std::string AprsIsLoginLine(const AprsIsSettings& settings) {
    return "user " + settings.call + " pass " + settings.passcode + " vers Ventrolo " +
           VENTROLO_VERSION + "\r\n";
}

std::optional<Logresp> ParseLogresp(const std::string& line) {
    std::istringstream words(line);
    std::string hash, keyword;
    if (!(words >> hash >> keyword) || hash != "#" || keyword != "logresp") return std::nullopt;
    Logresp answer;
    words >> answer.call >> answer.verdict;
    // "verified," must lose its comma to equal the word the login test compares with; an answer
    // without a verdict leaves it empty and is refused there.
    if (answer.verdict.ends_with(",")) answer.verdict.pop_back();
    std::string word;
    while (words >> word) {
        if (word == "server") words >> answer.server;
    }
    return answer;
}

std::string AprsIsReportLine(const AprsIsSettings& settings, const std::string& information) {
    std::string line = settings.call + ">APRS,TCPIP*:";
    for (char c : information) {
        // Without the cast, bytes from 128 up could be negative and would be dropped.
        if (static_cast<unsigned char>(c) >= 32 && c != 127) line += c;
    }
    return line + "\r\n";
}

}  // namespace vtl
