/*
 * Creates the directory with its parents, opens it and puts an exclusive lock on the descriptor,
 * which stays open until the destructor closes it and so gives up the lock. O_CLOEXEC keeps
 * programs started by exec from inheriting either.
 */
#include "platform/StationDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "util/Error.h"

namespace vtl {

namespace {

constexpr mode_t DirectoryMode = 0750;

// Like `mkdir -p -m 0750`: true when the last part was created here.
bool MakeDirectories(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return false;
    std::size_t slash = path.find_last_of('/');
    // For "/a/b" this makes "/a" first; a slash at position 0 ends the recursion.
    if (slash != std::string::npos && slash > 0) MakeDirectories(path.substr(0, slash));
    if (mkdir(path.c_str(), DirectoryMode) == 0) return true;
    const int e = errno;
    // Somebody else created it after the stat, so it isn't counted as ours.
    if (e == EEXIST) return false;
    RaiseErrno(e, "cannot create the station directory " + path);
}

}  // namespace

StationDirectory::StationDirectory(std::string path) : path_(std::move(path)) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    created_ = MakeDirectories(path_);
    fd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        const int e = errno;
        RaiseErrno(e, "cannot open the station directory " + path_);
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, so it is saved first. The descriptor is closed by hand because a
        // throwing constructor never reaches the destructor.
        const int e = errno;
        close(fd_);
        fd_ = -1;
        if (e == EWOULDBLOCK)
            RaiseError(err::PermissionDenied, "the station directory " + path_ +
                                                  " is in use by another Ventrolo; stop that one "
                                                  "first or give this one another --dir");
        RaiseErrno(e, "cannot lock the station directory " + path_);
    }
}

StationDirectory::~StationDirectory() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace vtl
