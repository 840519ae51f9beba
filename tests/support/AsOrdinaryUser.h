// File permissions do not bind the superuser: a test of a directory the program may not write
// runs its body as a user they bind. That is this process when it is not the superuser, else a
// child that gives up its privileges for a throw-away uid. The body returns its failures (empty
// when none); nullopt when no such user could be had.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace vtl::test {

inline std::optional<std::string> AsOrdinaryUser(const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(fds[0]);
        constexpr uid_t ThrowAway = 64999;
        std::string result = "\x01";  // could not become the user
        if (::setgroups(0, nullptr) == 0 && ::setgid(ThrowAway) == 0 && ::setuid(ThrowAway) == 0)
            result = body();
        for (std::size_t at = 0; at < result.size();) {
            const ssize_t n = ::write(fds[1], result.data() + at, result.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (result == "\x01") return std::nullopt;
    if (!WIFEXITED(status)) result += "the child ended with status " + std::to_string(status);
    return result;
}

}  // namespace vtl::test
