/*
 * Default bodies for starting programs and listening for lines: a platform that overrides none of
 * them refuses each start by raising DeviceUnavailable, with the command or address in the text.
 */
#include "platform/Platform.h"
#include "util/Error.h"

namespace vtl {

// Platforms without programs to start (the test doubles) say so.
long Platform::StartBackground(const std::vector<std::string>& argv, const std::string&) {
    // An empty argv is tested first, since argv[0] would then read past the vector's end.
    RaiseError(err::DeviceUnavailable, "cannot start " + (argv.empty() ? std::string() : argv[0]) +
                                           " on this platform");
}

std::optional<int> Platform::BackgroundEnded(long) { return 0; }

std::unique_ptr<LineFeed> Platform::StartChildFeed(const std::string& command, const std::string&,
                                                   const std::string&) {
    RaiseError(err::DeviceUnavailable, "cannot start " + command + " on this platform");
}

std::unique_ptr<LineFeed> Platform::ListenUdpFeed(const std::string& host, int port) {
    RaiseError(err::DeviceUnavailable,
               "cannot listen at " + host + ":" + std::to_string(port) + " on this platform");
}

}  // namespace vtl
