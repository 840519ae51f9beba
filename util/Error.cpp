/*
 * Builds the program's exception and maps operating-system error numbers onto its code table.
 * RaiseErrno translates an errno value with ErrorCodeFromErrno, adds the system's own wording and
 * passes both to RaiseError, which throws. The exception's constructor takes the short description
 * from ErrorCodeText, so a new code needs a case there or it reads as unknown.
 */
#include "util/Error.h"

#include <cerrno>
#include <cstring>

namespace vtl {

// what() holds the whole message: code 53 with the detail "open A" reads "error 53 (file not
// found): open A", and an empty detail leaves out the colon. The code, detail and count are also
// kept apart for callers that need just one of them.
VentroloError::VentroloError(int code, const std::string& detail, long count)
    : std::runtime_error("error " + std::to_string(code) + " (" + ErrorCodeText(code) + ")" +
                         (detail.empty() ? std::string() : ": " + detail)),
      code_(code),
      detail_(detail),
      count_(count) {}

void RaiseError(int code, const std::string& detail) { throw VentroloError(code, detail); }

void RaiseError(int code, const std::string& detail, long count) {
    throw VentroloError(code, detail, count);
}

// ENOENT is read as a missing file here. A caller that can tell that the directory is missing must
// raise PathNotFound itself, as opening a file does.
int ErrorCodeFromErrno(int errnoValue) {
    switch (errnoValue) {
        case ENOENT: return err::FileNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY: return err::PermissionDenied;
        // A used-up quota and a file over the size limit count as a full disk too, since no more
        // can be written.
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return err::DiskFull;
        case EIO: return err::DeviceIo;
        case ENOTDIR:
        case ELOOP: return err::PathNotFound;
        case EISDIR: return err::PathAccess;
        case EMFILE:
        case ENFILE: return err::TooManyFiles;
        case EEXIST:
        case ENOTEMPTY: return err::FileExists;
        case ENXIO:
        case ENODEV:
        case EBUSY: return err::DeviceUnavailable;
        case ENAMETOOLONG:
        case EINVAL: return err::InvalidFileName;
        case EBADF: return err::BadFileName;
        case ETIMEDOUT: return err::DeviceTimeout;
        case ENOMEDIUM: return err::DriveNotReady;
        case EMEDIUMTYPE: return err::MediaError;
        // Whatever else fails here is almost always a file or path operation the system
        // refused, which is what 75 stands for; device faults come through EIO above.
        default: return err::PathAccess;
    }
}

// The error number is a parameter, so a caller can save errno before its cleanup calls change it.
void RaiseErrno(int errnoValue, const std::string& what) {
    RaiseError(ErrorCodeFromErrno(errnoValue), what + ": " + std::strerror(errnoValue));
}

std::string ErrorCodeText(int code) {
    switch (code) {
        case err::InvalidArgument: return "invalid argument";
        case err::Overflow: return "overflow";
        case err::IndexOutOfRange: return "index out of range";
        case err::DivisionByZero: return "division by zero";
        case err::DeviceTimeout: return "device timeout";
        case err::DeviceFault: return "device fault";
        case err::BadFileName: return "bad file name or number";
        case err::FileNotFound: return "file not found";
        case err::BadFileMode: return "bad file mode";
        case err::FileAlreadyOpen: return "file already open";
        case err::DeviceIo: return "device I/O error";
        case err::FileExists: return "file already exists";
        case err::DiskFull: return "disk full";
        case err::ReadPastEnd: return "input past end of file";
        case err::InvalidFileName: return "invalid file name";
        case err::TooManyFiles: return "too many files";
        case err::DeviceUnavailable: return "device unavailable";
        case err::BufferOverflow: return "receive buffer overflow";
        case err::PermissionDenied: return "permission denied";
        case err::DriveNotReady: return "disk not ready";
        case err::MediaError: return "disk media error";
        case err::PathAccess: return "path/file access error";
        case err::PathNotFound: return "path not found";
        default: return "unknown error";
    }
}

}  // namespace vtl
