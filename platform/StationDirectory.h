// The station directory, held for the life of the process. It is created when missing, and an
// advisory lock on it keeps a second program from writing the same logs and tables (their
// records would interleave). The lock goes with the process, however it ends.
#pragma once

#include <string>

namespace vtl {

class StationDirectory {
public:
    // Creates `path` and any missing parents (mode 0750, less the umask) when it does not exist,
    // then locks it. Raises 70 when another process holds the lock, and the system's error
    // (75, 76, ...) when the directory cannot be created or opened; the detail names the path.
    explicit StationDirectory(std::string path);
    ~StationDirectory();
    StationDirectory(const StationDirectory&) = delete;
    StationDirectory& operator=(const StationDirectory&) = delete;

    const std::string& Path() const { return path_; }
    // True when this process created the directory.
    bool Created() const { return created_; }

private:
    std::string path_;
    bool created_ = false;
    int fd_ = -1;
};

}  // namespace vtl
