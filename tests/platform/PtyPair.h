// A pseudo-terminal pair for the platform tests, and reading what arrived on its master side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vtl::test {

// The master side stands for the device (or the user's terminal); the slave path is what the
// program opens.
class PtyPair {
public:
    PtyPair() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(master_, 0);
        EXPECT_EQ(grantpt(master_), 0);
        EXPECT_EQ(unlockpt(master_), 0);
        slavePath_ = ptsname(master_);
    }
    ~PtyPair() {
        if (slave_ >= 0) close(slave_);
        CloseMaster();
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    int Master() const { return master_; }
    // A descriptor of the slave side, opened on first use (the terminal for a platform).
    int Slave() {
        if (slave_ < 0) slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
        return slave_;
    }
    void CloseMaster() {
        if (master_ >= 0) close(master_);
        master_ = -1;
    }
    void Send(std::string_view bytes) const {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void SetSize(int columns, int rows) const {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(master_, TIOCSWINSZ, &size);
    }
    // Everything the master side receives until it stays quiet for `quietMs`.
    std::string ReadUntilQuiet(int quietMs = 100) const {
        std::string out;
        char chunk[4096];
        pollfd watch{master_, POLLIN, 0};
        while (poll(&watch, 1, quietMs) > 0) {
            const ssize_t count = read(master_, chunk, sizeof chunk);
            if (count <= 0) break;
            out.append(chunk, static_cast<std::size_t>(count));
        }
        return out;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace vtl::test
