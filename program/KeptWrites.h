// Appends that ride out a full disk. What cannot be written now is kept in memory, in order,
// and written at the next update (the file's later appends wait behind it), so that a station
// that fills the disk stops neither the loop nor the logs; nothing already written is lost.
#pragma once

#include <string>

namespace vtl {

struct Program;
class File;

// Appends `bytes` to the file at `path` in one write. Raises as usual for any failure but a
// full disk, which keeps the bytes instead.
void AppendOrKeep(Program& program, const std::string& path, const std::string& bytes);
// The same through a file already open for appending (the binary log).
void AppendOrKeep(Program& program, File& file, const std::string& bytes);
// At each update: writes what was kept, oldest first, until the disk is full again.
void RetryKeptWrites(Program& program);
// A whole-file save (temporary file, fsync, rename) that a full disk only defers: the old
// file stays as it was. False when the disk was full.
bool SaveOrDefer(Program& program, void (*save)(Program&));
// Whether a save was deferred, for the status row; a later full round clears it.
void SetSavesDeferred(Program& program, bool deferred);

// A saved table replaced whole (temporary file, fsync, rename), unless the same text was
// already saved today and the file is still there: saves at every update cost nothing while
// the table stands still.
void ReplaceTableFile(Program& program, const std::string& path, const std::string& contents);

// Something is waiting for disk space: kept appends or deferred saves.
bool DiskFull(const Program& program);

}  // namespace vtl
