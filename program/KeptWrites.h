// Appends that ride out a disk that takes nothing: full, or read-only (a file system remounted
// read-only, a directory whose permissions were taken away). What cannot be written now is kept
// in memory, in order, and written at the next update (the file's later appends wait behind
// it), so that neither the loop nor the logs stop; nothing already written is lost.
// DiskState.h tells whether something is waiting.
#pragma once

#include <string>

namespace vtl {

struct Program;
class File;

// The errors a station directory is ridden out through: a full disk and a refused write.
bool RiddenOut(int code);

// Appends `bytes` to the file at `path` in one write. Raises as usual for any other failure;
// one that is ridden out keeps the bytes instead.
void AppendOrKeep(Program& program, const std::string& path, const std::string& bytes);
// The same through a file open for appending (the binary log); while it could not be opened,
// by its path.
void AppendOrKeep(Program& program, File& file, const std::string& path, const std::string& bytes);
// Keeps the bytes whatever the failure was: for the one file whose failure has nowhere else to
// go (WX.ERR, from the error trap).
void Keep(Program& program, const std::string& path, const std::string& bytes, int code);
// Opens the file for appending; a failure that is ridden out leaves it closed (its appends are
// kept by path until it opens again).
void OpenForAppendOrKeep(Program& program, File& file, const std::string& path);
// At each update: writes what was kept, oldest first, until a write fails again.
void RetryKeptWrites(Program& program);
// A whole-file save (temporary file, fsync, rename) that a full or read-only disk only defers:
// the old file stays as it was. False when it was deferred.
bool SaveOrDefer(Program& program, void (*save)(Program&));
// Whether a save was deferred, for the status row; a later full round clears it.
void SetSavesDeferred(Program& program, bool deferred);

// A saved table replaced whole (temporary file, fsync, rename), unless the same text was
// already saved today and the file is still there: saves at every update cost nothing while
// the table stands still.
void ReplaceTableFile(Program& program, const std::string& path, const std::string& contents);

}  // namespace vtl
