/*
 * Reads the upload settings from a file into either a complete set of settings or one sentence
 * saying why they were refused. The file's existence and permissions are checked before it is
 * opened, then its text is parsed line by line. The first bad line ends the parse, and required
 * names are checked only after the last line, so settings are never handed on half filled. Every
 * refusal goes through one helper, which marks the file as present and leaves the settings empty.
 */
#include "aprsis/AprsIsSettings.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vtl {

namespace {

constexpr const char* FileName = "APRSIS.VTL";

// Strips "\r" as well, because getline splits at "\n" only and a file with CR LF line ends would
// otherwise keep a CR at the end of every value.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A whole number in [low, high], or nothing.
std::optional<int> NumberIn(const std::string& text, int low, int high) {
    // Five digits at most keep std::stoi far from overflow (99999 at the highest). Signs, blanks
    // and an empty text fail the digit test, and so does "000080" by its length.
    if (!AllDigits(text) || text.size() > 5) return std::nullopt;
    const int value = std::stoi(text);
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A host name of letters, digits and hyphens in dot-separated labels (IPv4 addresses are such
// names too), or within brackets an IPv6 address: the name goes on the screen and into WX.ERR.
bool ValidHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = host.find('.', start);
        const std::string label = host.substr(start, dot == std::string::npos ? dot : dot - start);
        // An empty label catches a leading, doubled or trailing dot: for "host." the last round
        // starts at the end of the text and finds nothing.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (unsigned char c : label)
            if (!std::isalnum(c) && c != '-') return false;
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

// inet_pton reads a C string: a NUL would hide what follows it.
bool ValidIpv6Address(const std::string& host) {
    if (!std::all_of(host.begin(), host.end(),
                     [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }))
        return false;
    in6_addr address{};
    return inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

// "host", "host:port", "[v6 address]" or "[v6 address]:port".
bool ParseServer(const std::string& value, AprsIsSettings& settings) {
    std::string host = value, port;
    if (value.starts_with("[")) {
        const auto close = value.find(']');
        if (close == std::string::npos) return false;
        host = value.substr(1, close - 1);
        const std::string rest = value.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            port = rest.substr(1);
        }
    } else if (const auto colon = value.rfind(':'); colon != std::string::npos) {
        // An IPv6 address without brackets fails later: "fe80::1" splits into "fe80:" and "1", and
        // a colon is not allowed in a host name.
        host = value.substr(0, colon);
        port = value.substr(colon + 1);
    }
    // Also turns away an empty value, which must happen before value.back() is called below.
    if (value.starts_with("[") ? !ValidIpv6Address(host) : !ValidHostName(host)) return false;
    // A colon with nothing after it is an error, not a request for the default port: "host:"
    // leaves port empty, and NumberIn refuses it. Without any colon, settings.port stays as it
    // was.
    if (!port.empty() || value.back() == ':') {
        const std::optional<int> number = NumberIn(port, 1, 65535);
        if (!number) return false;
        settings.port = *number;
    }
    // Host and port are stored only once both have passed, so a refused value leaves the settings
    // untouched.
    settings.host = host;
    return true;
}

// A call of up to six letters and digits with an optional SSID, or a CWOP id: at most nine
// characters in all, the login's own limit.
bool ValidCall(const std::string& call) {
    if (call.empty() || call.size() > 9) return false;
    const auto dash = call.find('-');
    // Without a dash this is the whole call, as substr takes npos for "to the end". "N0CALL-13"
    // gives "N0CALL" and "13"; a second dash ends up in the SSID and fails its test.
    const std::string base = call.substr(0, dash);
    if (base.empty() || !std::all_of(base.begin(), base.end(),
                                     [](unsigned char c) { return std::isalnum(c); }))
        return false;
    if (dash == std::string::npos) return true;
    const std::string ssid = call.substr(dash + 1);
    return !ssid.empty() && ssid.size() <= 2 &&
           std::all_of(ssid.begin(), ssid.end(), [](unsigned char c) { return std::isalnum(c); });
}

// A present file with no settings is how callers tell a refusal from a missing file.
AprsIsSettingsLoad Refused(std::string problem) {
    AprsIsSettingsLoad load;
    load.present = true;
    load.problem = std::string(FileName) + ": " + std::move(problem) + "; no internet upload";
    return load;
}

}  // namespace

AprsIsSettingsLoad ParseAprsIsSettings(const std::string& text) {
    AprsIsSettings settings;
    bool haveServer = false, haveCall = false, havePasscode = false;
    std::istringstream lines(text);
    std::string raw;
    // Blank and comment lines are counted too, so the number in a message matches what an editor
    // shows.
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string line = Trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number);
        const auto equals = line.find('=');
        // Only the line number is given, not the text, since a passcode may have been typed there
        // without its name.
        if (equals == std::string::npos) return Refused(where + " is not NAME=value");
        // Names are taken in any case and with blanks around the "=", so "server = host" works.
        // Only the first "=" divides the line.
        const std::string name = Upper(Trimmed(line.substr(0, equals)));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (name == "SERVER") {
            if (!ParseServer(value, settings))
                return Refused(where + ": SERVER must be HOST or HOST:PORT");
            haveServer = true;
        } else if (name == "CALL") {
            // Raised to capitals before the check, so a call typed in small letters is accepted
            // and sent in capitals.
            settings.call = Upper(value);
            if (!ValidCall(settings.call))
                return Refused(where + ": CALL must be a call sign such as N0CALL-13 or a CWOP id");
            haveCall = true;
        } else if (name == "PASSCODE") {
            // The value is never repeated in a message.
            if (value != "-1" && !NumberIn(value, 0, 32767))
                return Refused(where + ": PASSCODE must be -1 or a number from 0 to 32767");
            // Kept as text, exactly as typed; LoginAccepted later compares it with "-1".
            settings.passcode = value;
            havePasscode = true;
        } else if (name == "INTERVAL") {
            const std::optional<int> minutes = NumberIn(value, 5, 60);
            if (!minutes) return Refused(where + ": INTERVAL must be 5 to 60 minutes");
            settings.intervalMinutes = *minutes;
        } else {
            return Refused(where + ": unknown setting " + name.substr(0, 20));
        }
    }
    if (!haveServer) return Refused("SERVER is missing");
    if (!haveCall) return Refused("CALL is missing");
    if (!havePasscode) return Refused("PASSCODE is missing (-1 for a CWOP id)");
    AprsIsSettingsLoad load;
    load.present = true;
    load.settings = settings;
    return load;
}

AprsIsSettingsLoad LoadAprsIsSettings(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        // Only a file that is not there counts as "no upload wanted"; any other error is reported.
        if (errno == ENOENT) return {};
        return Refused(std::string("cannot be read: ") + std::strerror(errno));
    }
    // Tests the read bits of group and others: mode 0644 is refused, 0600 passes. This comes
    // before the file is opened, so a refused file is not read.
    if ((status.st_mode & (S_IRGRP | S_IROTH)) != 0)
        return Refused("other users may read the passcode in it (chmod 600 " +
                       std::string(FileName) + ")");
    std::ifstream file(path, std::ios::binary);
    if (!file) return Refused(std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file leaves an empty text here and is refused because SERVER is missing.
    return ParseAprsIsSettings(text.str());
}

}  // namespace vtl
