// Whether a serial device can be used, told without opening it, and what to do when the
// system refuses it.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/PosixSerialPort.h"
#include "util/Error.h"

namespace vtl {

std::string SerialPermissionHint(const std::string& device) {
    std::string group = "dialout";  // where the distributions put serial devices
    struct stat info {};
    if (::stat(device.c_str(), &info) == 0) {
        if (const struct group* owner = ::getgrgid(info.st_gid)) group = owner->gr_name;
    }
    std::string user = "$USER";
    if (const struct passwd* me = ::getpwuid(::geteuid())) user = me->pw_name;
    return "; add the user " + user + " to the group " + group + " (sudo adduser " + user + " " +
           group + ") and log in again";
}

SerialDeviceOpen SerialAccessCheck(const std::string& device, const std::string& where) {
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0) {
        const int e = errno;
        return {-1, e == EACCES ? err::PathAccess : err::DeviceUnavailable,
                "cannot open " + where + ": " + std::strerror(e)};
    }
    if (::access(device.c_str(), R_OK | W_OK) != 0) {
        const int e = errno;
        std::string detail = "cannot open " + where + ": " + std::strerror(e);
        if (e == EACCES) detail += SerialPermissionHint(device);
        return {-1, err::PathAccess, detail};
    }
    return {};
}

}  // namespace vtl
