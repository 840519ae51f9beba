/*
 * Copies files and answers questions about them, reporting failures through return values instead
 * of raising. Copying, testing and dating share OpenForReading, so a file counts as present only
 * if it can be opened for reading and is not a directory. CopyFileKeepDate returns 0 on success, a
 * DOS code when the source cannot be opened and -1 for other failures. FindFileIgnoringCase works
 * on directory entries and returns an empty string when no name matches.
 */
#include "util/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <vector>

namespace vtl {

namespace {

constexpr int CopyBlock = 2048;

// The DOS codes the copy's callers know.
constexpr int DosFileNotFound = 2;
constexpr int DosPathNotFound = 3;
constexpr int DosNoHandle = 4;
constexpr int DosAccessDenied = 5;

bool DirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    // A slash at position 0 keeps one character, so "/A" gives "/" and not an empty name.
    std::string directory = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    struct stat info {};
    return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int DosOpenCode(int errnoValue, const std::string& path) {
    switch (errnoValue) {
        case ENOENT: return DirectoryOf(path) ? DosFileNotFound : DosPathNotFound;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG: return DosPathNotFound;
        case EMFILE:
        case ENFILE: return DosNoHandle;
        default: return DosAccessDenied;
    }
}

// Opens a regular file for reading; a directory counts as one that cannot be opened.
int OpenForReading(const std::string& path, struct stat& info) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        // The copy reads errno after a failed open, and DosOpenCode turns EISDIR into
        // DosAccessDenied through its default case.
        errno = EISDIR;
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace

int CopyFileKeepDate(const std::string& source, const std::string& target) {
    struct stat info {};
    int in = OpenForReading(source, info);
    if (in < 0) return DosOpenCode(errno, source);

    // Copying a file onto itself would empty it before the first block is read.
    struct stat existing {};
    // Device and inode number together identify a file, so a link or another spelling of the path
    // is recognised too.
    if (::stat(target.c_str(), &existing) == 0 && existing.st_dev == info.st_dev &&
        existing.st_ino == info.st_ino) {
        ::close(in);
        return -1;
    }
    int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (out < 0) {
        ::close(in);
        return -1;
    }
    auto fail = [&] {
        ::close(in);
        ::close(out);
        return -1;
    };
    char buffer[CopyBlock];
    for (;;) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail();
        if (got == 0) break;
        if (!WriteAll(out, buffer, got)) return fail();
        // A short block is taken as the end: 5000 bytes are read as 2048, 2048 and 904.
        if (got < CopyBlock) break;
    }
    ::close(in);
    // The times are set after the last write, which would otherwise change them. They were read
    // before the copy began, so the source's access time is also the earlier one.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (::futimens(out, times) != 0) {
        ::close(out);
        return -1;
    }
    // close can report a write error that was delayed, so it decides the result.
    return ::close(out) == 0 ? 0 : -1;
}

int FileExists(const std::string& path) {
    struct stat info {};
    int fd = OpenForReading(path, info);
    if (fd < 0) return 0;
    ::close(fd);
    return -1;
}

DateStamp FileDateStamp(const std::string& path) {
    DateStamp stamp;
    struct stat info {};
    int fd = OpenForReading(path, info);
    if (fd < 0) return stamp;
    ::close(fd);
    std::tm local{};
    if (::localtime_r(&info.st_mtime, &local) == nullptr) return stamp;
    // tm_mon counts from 0 and tm_year from 1900: 11 and 96 become 12 and 1996.
    stamp.month = local.tm_mon + 1;
    stamp.day = local.tm_mday;
    stamp.year = local.tm_year + 1900;
    return stamp;
}

std::string FindFileIgnoringCase(const std::string& directory, const std::string& name) {
    const std::string exact = directory + "/" + name;
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string wanted = upper(name);
    std::vector<std::string> matches;
    for (auto it = std::filesystem::directory_iterator(directory, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (upper(entry) == wanted) matches.push_back(entry);
    }
    if (matches.empty()) return {};
    // Several spellings can match. Taking the smallest in byte order makes the choice independent
    // of the directory's order: "README" comes before "Readme".
    return directory + "/" + *std::min_element(matches.begin(), matches.end());
}

}  // namespace vtl
