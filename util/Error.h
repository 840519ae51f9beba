// The one error type of the program. Every failing operation throws it with a numeric code
// from the program's error table; only the error trap (and the start-up's own ends) catch it.
#pragma once

#include <stdexcept>
#include <string>

namespace vtl {

namespace err {
inline constexpr int InvalidArgument = 5;
inline constexpr int Overflow = 6;
inline constexpr int IndexOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int DeviceTimeout = 24;
inline constexpr int DeviceFault = 25;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIo = 57;
inline constexpr int FileExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int ReadPastEnd = 62;
inline constexpr int InvalidFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int BufferOverflow = 69;
inline constexpr int PermissionDenied = 70;
inline constexpr int DriveNotReady = 71;
inline constexpr int MediaError = 72;
inline constexpr int PathAccess = 75;
inline constexpr int PathNotFound = 76;
}  // namespace err

class VentroloError : public std::runtime_error {
public:
    VentroloError(int code, const std::string& detail, long count = -1);
    int Code() const { return code_; }
    // How many of something the error is about (the bytes an overflow lost); -1: none.
    long Count() const { return count_; }
    // What happened, in words, for the messages shown when the program ends.
    const std::string& Detail() const { return detail_; }

private:
    int code_;
    std::string detail_;
    long count_;
};

[[noreturn]] void RaiseError(int code, const std::string& detail = {});
[[noreturn]] void RaiseError(int code, const std::string& detail, long count);

// The one place where operating-system errors become error codes.
int ErrorCodeFromErrno(int errnoValue);
[[noreturn]] void RaiseErrno(int errnoValue, const std::string& what);

// Short description of a code, for messages ("file not found").
std::string ErrorCodeText(int code);

}  // namespace vtl
