/*
 * Wraps a stdio stream over a POSIX descriptor and reports failures as the program's numeric
 * errors. Open gets the descriptor first and hands it to stdio; the field and line readers then go
 * one character at a time through PeekChar and ReadChar, while output goes through Write, which
 * flushes before it returns. The mode given to Open decides which operations are let through.
 * ReplaceFile works outside the class: it fills a temporary file and renames it over the target,
 * so a reader finds either the old contents or the new.
 */
#include "util/File.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "util/Error.h"
#include "util/Numbers.h"

namespace vtl {

namespace {

// Only Write empties an existing file; ReadWrite creates a missing one but keeps what is there.
int OpenFlags(File::Mode mode) {
    switch (mode) {
        case File::Mode::Read: return O_RDONLY;
        case File::Mode::Write: return O_WRONLY | O_CREAT | O_TRUNC;
        case File::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
        case File::Mode::ReadWrite: return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

// The descriptor already exists when these are used, so "r+b" needs no existing name and "wb"
// empties nothing: creating and truncating are left to the open flags.
const char* StdioMode(File::Mode mode) {
    switch (mode) {
        case File::Mode::Read: return "rb";
        case File::Mode::Write: return "wb";
        case File::Mode::Append: return "ab";
        case File::Mode::ReadWrite: return "r+b";
    }
    return "rb";
}

// "logs/a.txt" gives "logs", "/a.txt" gives "/" and a bare "a.txt" gives ".".
std::string ParentDirectory(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A missing name is "file not found" only when its directory is there; creating a file fails
// with ENOENT only when the directory is missing.
[[noreturn]] void RaiseOpenError(int errnoValue, const std::string& path, File::Mode mode) {
    if (errnoValue == ENOENT && (mode != File::Mode::Read || !IsDirectory(ParentDirectory(path)))) {
        RaiseError(err::PathNotFound, "open " + path + ": no such directory");
    }
    RaiseErrno(errnoValue, "open " + path);
}

int OpenDescriptor(const std::string& path, int flags) {
    int fd;
    do {
        // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC
        // keeps the descriptor out of programs started by exec.
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// Consumes the comma, or the CR and an LF after it, that ends a field.
void ConsumeFieldEnd(File& file) {
    int c = file.PeekChar();
    if (c == ',' || c == '\n') {
        file.ReadChar();
    } else if (c == '\r') {
        file.ReadChar();
        if (file.PeekChar() == '\n') file.ReadChar();
    }
}

// Returns the next character without consuming it. Only spaces are skipped, so an empty field
// shows its comma or line end here; the end of the file raises an error.
int SkipBlanks(File& file) {
    int c;
    while ((c = file.PeekChar()) == ' ') file.ReadChar();
    if (c == -1) RaiseError(err::ReadPastEnd, "read field: " + file.Path());
    return c;
}

}  // namespace

File::File(const std::string& path, Mode mode) { Open(path, mode); }

File::~File() {
    // A destructor must not throw, so a failing close goes unreported here; Close reports it.
    if (fp_ != nullptr) std::fclose(fp_);
}

// The source is left with a null stream, so its destructor does not close the stream a second
// time.
File::File(File&& other) noexcept
    : fp_(std::exchange(other.fp_, nullptr)),
      path_(std::move(other.path_)),
      mode_(other.mode_),
      column_(other.column_) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fp_ != nullptr) std::fclose(fp_);
        fp_ = std::exchange(other.fp_, nullptr);
        path_ = std::move(other.path_);
        mode_ = other.mode_;
        column_ = other.column_;
    }
    return *this;
}

void File::Open(const std::string& path, Mode mode) {
    if (fp_ != nullptr) {
        RaiseError(err::FileAlreadyOpen, "open " + path + ": " + path_ + " is open");
    }
    if (path.empty()) RaiseError(err::InvalidFileName, "open: empty file name");
    int fd = OpenDescriptor(path, OpenFlags(mode));
    if (fd < 0) RaiseOpenError(errno, path, mode);
    struct stat info {};
    // Opening a directory for reading succeeds, so it has to be refused here.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        RaiseError(err::PathAccess, "open " + path + ": is a directory");
    }
    std::FILE* fp = ::fdopen(fd, StdioMode(mode));
    if (fp == nullptr) {
        // Saved first, because close may change errno.
        int e = errno;
        ::close(fd);
        RaiseErrno(e, "open " + path);
    }
    // The members change only now, so an Open that raises leaves the object closed.
    fp_ = fp;
    path_ = path;
    mode_ = mode;
    column_ = 1;
}

void File::Close() {
    if (fp_ == nullptr) return;
    // Cleared before fclose, because the stream is gone even when fclose fails; the destructor
    // must not close it again.
    std::FILE* fp = std::exchange(fp_, nullptr);
    if (std::fclose(fp) != 0) RaiseErrno(errno, "close " + path_);
}

void File::Fail(const char* operation) {
    // Callers clear errno before the operation, so 0 here means that no cause was given, and EIO
    // stands in. Clearing the stream's error flag keeps this failure from being reported again by
    // a later read.
    int e = errno != 0 ? errno : EIO;
    std::clearerr(fp_);
    RaiseErrno(e, std::string(operation) + " " + path_);
}

void File::RequireReadable() {
    if (fp_ == nullptr) RaiseError(err::BadFileName, "read: file not open");
    if (mode_ != Mode::Read && mode_ != Mode::ReadWrite) {
        RaiseError(err::BadFileMode, "read " + path_ + ": opened for writing");
    }
}

void File::RequireWritable() {
    if (fp_ == nullptr) RaiseError(err::BadFileName, "write: file not open");
    if (mode_ == Mode::Read) {
        RaiseError(err::BadFileMode, "write " + path_ + ": opened for reading");
    }
}

void File::Write(std::string_view bytes) {
    RequireWritable();
    // A stream that was read from must be positioned before it is written to.
    if (mode_ == Mode::ReadWrite) std::fseek(fp_, 0, SEEK_CUR);
    // An append that fails half way (a full disk) is taken back, so that a file of records
    // never ends in part of one. The stream holds nothing unwritten here: every write flushes.
    struct stat before {};
    // The size before the write is the point to cut back to: if a 100-byte file gets 12 bytes of a
    // 30-byte record, it is truncated to 100 again.
    const bool appending = mode_ == Mode::Append && ::fstat(::fileno(fp_), &before) == 0;
    errno = 0;
    if ((!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), fp_) != bytes.size()) ||
        std::fflush(fp_) != 0) {
        const int e = errno != 0 ? errno : EIO;
        if (appending) {
            // Whatever stdio still holds must not reach the file later.
            std::FILE* fp = std::exchange(fp_, nullptr);
            // The duplicate outlives fclose, which closes the stream's own descriptor. Since
            // fclose may still push buffered bytes out, the truncation has to come after it.
            const int fd = ::dup(::fileno(fp));
            std::fclose(fp);
            if (fd >= 0) {
                // Should even this fail, the error below still reaches the trap.
                [[maybe_unused]] const int truncated = ::ftruncate(fd, before.st_size);
                fp_ = ::fdopen(fd, StdioMode(mode_));
                if (fp_ == nullptr) ::close(fd);
            }
        }
        errno = e;
        // The stream is null when it could not be rebuilt; later operations then raise "file not
        // open".
        if (fp_ != nullptr) std::clearerr(fp_);
        RaiseErrno(e, "write " + path_);
    }
}

void File::Flush() {
    if (fp_ == nullptr) RaiseError(err::BadFileName, "flush: file not open");
    errno = 0;
    if (std::fflush(fp_) != 0) Fail("flush");
}

void File::Sync() {
    // fsync covers only what the kernel already has, so the stream's buffer goes first.
    Flush();
    // Devices and pipes cannot be synced; there is nothing of theirs on a disk.
    if (::fsync(::fileno(fp_)) != 0 && errno != EINVAL && errno != EROFS) Fail("sync");
}

int File::ReadChar() {
    RequireReadable();
    errno = 0;
    int c = std::fgetc(fp_);
    if (c == EOF) {
        if (std::ferror(fp_)) Fail("read");
        return -1;
    }
    return c;
}

int File::PeekChar() {
    // The character is pushed back, so the next read returns it again; -1 at the end pushes
    // nothing.
    int c = ReadChar();
    if (c != -1) std::ungetc(c, fp_);
    return c;
}

bool File::AtEnd() { return PeekChar() == -1; }

std::string File::ReadAll() {
    RequireReadable();
    std::string contents;
    char buffer[65536];
    for (;;) {
        errno = 0;
        std::size_t got = std::fread(buffer, 1, sizeof buffer, fp_);
        contents.append(buffer, got);
        // A short count means the end or an error, and only ferror tells them apart.
        if (got < sizeof buffer) {
            if (std::ferror(fp_)) Fail("read");
            return contents;
        }
    }
}

long File::Size() {
    if (fp_ == nullptr) RaiseError(err::BadFileName, "size: file not open");
    // fstat does not see bytes still held by the stream.
    if (mode_ != Mode::Read) Flush();
    struct stat info {};
    if (::fstat(::fileno(fp_), &info) != 0) Fail("size");
    return static_cast<long>(info.st_size);
}

void File::PutText(const std::string& text) {
    Write(text);
    // Reached only if the write succeeded. From column 1, "ab" leads to 3, and any CR or LF goes
    // back to 1.
    for (char c : text) column_ = IsLineEnd(c) ? 1 : column_ + 1;
}

void File::EndLine() {
    Write("\r\n");
    column_ = 1;
}

std::string RecordLine(std::initializer_list<RecordItem> items) {
    std::string line;
    for (const RecordItem& item : items) {
        // Comparing addresses finds the first item, which gets no comma, even when a later item
        // has the same text.
        if (&item != items.begin()) line += ',';
        line += item.Text();
    }
    return line + "\r\n";
}

void WriteRecord(File& file, std::initializer_list<RecordItem> items) {
    // One Write for the whole record lets a failed append be taken back as a unit. The column is
    // not touched.
    file.Write(RecordLine(items));
}

// Quotes protect commas, blanks and line ends: from "A,B" x,5 the value is A,B and the next field
// starts at 5. A quote cannot be part of a quoted value.
std::string ReadTextField(File& file) {
    int c = SkipBlanks(file);
    std::string value;
    if (c == '"') {
        file.ReadChar();
        while ((c = file.ReadChar()) != -1 && c != '"') value += static_cast<char>(c);
        // What follows the closing quote up to the field's end is not part of the value.
        while ((c = file.PeekChar()) != -1 && c != ',' && !IsLineEnd(c)) file.ReadChar();
    } else {
        while ((c = file.PeekChar()) != -1 && c != ',' && !IsLineEnd(c)) {
            value += static_cast<char>(file.ReadChar());
        }
        // For an empty value the search returns npos, and npos + 1 wraps to 0, so the erase is
        // still valid.
        value.erase(value.find_last_not_of(' ') + 1);
    }
    ConsumeFieldEnd(file);
    return value;
}

double ReadNumberField(File& file) {
    int c = SkipBlanks(file);
    std::string text;
    // A blank ends the number as well: "12 7" gives 12 and leaves 7 for the next field, while "12
    // ,7" also takes the comma.
    while ((c = file.PeekChar()) != -1 && c != ',' && c != ' ' && !IsLineEnd(c)) {
        text += static_cast<char>(file.ReadChar());
    }
    // Blanks after a number lead to its separator, which belongs to this field.
    while (file.PeekChar() == ' ') file.ReadChar();
    ConsumeFieldEnd(file);
    return ParseNumber(text);
}

std::string ReadLine(File& file) {
    int c = file.ReadChar();
    // Only an end of file before the first character is an error; an empty line returns an empty
    // text, and a last line without a line end is still returned.
    if (c == -1) RaiseError(err::ReadPastEnd, "read line: " + file.Path());
    std::string line;
    while (c != -1 && !IsLineEnd(c)) {
        line += static_cast<char>(c);
        c = file.ReadChar();
    }
    if (c == '\r' && file.PeekChar() == '\n') file.ReadChar();
    return line;
}

void ReplaceFile(const std::string& path, std::string_view contents) {
    if (path.empty()) RaiseError(err::InvalidFileName, "replace: empty file name");
    std::string directory = ParentDirectory(path);
    // Beside the target, so that both are on one file system, which rename needs. mkstemp replaces
    // the X's in place.
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT) RaiseError(err::PathNotFound, "replace " + path + ": no such directory");
        RaiseErrno(e, "replace " + path);
    }
    // The error code arrives by value, so the clean-up calls cannot overwrite it. It never
    // returns.
    auto failWith = [&](int e, const char* operation) {
        ::close(fd);
        ::unlink(temporary.c_str());
        RaiseErrno(e, std::string(operation) + " " + temporary);
    };
    // Keep the permissions of the file being replaced; a new one gets the usual 0666 - umask.
    struct stat old {};
    mode_t permissions;
    if (::stat(path.c_str(), &old) == 0) {
        permissions = old.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is put back at once. With 022 a new file
        // gets 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        permissions = 0666 & ~mask;
    }
    // mkstemp creates the file for its owner alone.
    if (::fchmod(fd, permissions) != 0) failWith(errno, "chmod");
    std::size_t written = 0;
    while (written < contents.size()) {
        // write may take only part of the bytes, so each pass goes on from what was written.
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failWith(n < 0 ? errno : ENOSPC, "write");
        written += static_cast<std::size_t>(n);
    }
    // The contents must be on the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (::fsync(fd) != 0) failWith(errno, "sync");
    // failWith is not used from here on: the descriptor must not be closed twice.
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(temporary.c_str());
        RaiseErrno(e, "close " + temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(temporary.c_str());
        RaiseErrno(e, "rename " + temporary + " to " + path);
    }
    // The rename itself reaches the disk with the directory.
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failure here is not reported.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// Rounds, then limits to the 16-bit range before narrowing: 40000 gives 32767.
int ReadIntegerField(File& file) {
    return static_cast<int>(
        std::clamp<long long>(RoundToInteger(ReadNumberField(file)), -32768, 32767));
}

// Consumes the blanks and line ends it passes; when it returns false, the next read starts at the
// first other character.
bool OnlyLineEndsLeft(File& file) {
    for (int c = file.PeekChar(); c == '\r' || c == '\n' || c == ' '; c = file.PeekChar()) {
        file.ReadChar();
    }
    return file.AtEnd();
}

}  // namespace vtl
