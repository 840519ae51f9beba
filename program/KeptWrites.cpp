/*
 * Appends bytes to files and, when the disk refuses with a code RiddenOut accepts, queues them in
 * program.keptWrites instead of failing. Once a path has bytes in that queue, later appends to it
 * join the queue too, so each file keeps its order. RetryKeptWrites drains the queue from the
 * front. Whole-table saves are never queued: a refused one is reported as deferred, and its
 * failure code is stored for the notice.
 */
#include "program/KeptWrites.h"

#include <filesystem>

#include "program/DiskState.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "util/Error.h"
#include "util/File.h"

namespace vtl {

namespace {

// Days of log records and errors; beyond it the oldest kept bytes give way.
constexpr std::size_t KeptLimit = 1 << 20;

bool HasKept(const Program& program, const std::string& path) {
    for (const KeptWrite& kept : program.keptWrites)
        if (kept.path == path) return true;
    return false;
}

void AppendToPath(const std::string& path, const std::string& bytes) {
    File file(path, File::Mode::Append);
    file.Write(bytes);
    file.Close();
}

// The status row shows the latest reason; it is redrawn when the notice changes.
void NoteDiskFault(Program& program, int code) {
    const std::string before = DiskNotice(program);
    program.diskFaultCode = code;
    if (DiskNotice(program) != before) RedrawStatusLineInPlace(program);
}

}  // namespace

bool RiddenOut(int code) { return code == err::DiskFull || code == err::PermissionDenied; }

void Keep(Program& program, const std::string& path, const std::string& bytes, int code) {
    const std::string before = DiskNotice(program);
    program.keptWrites.push_back({path, bytes});
    program.keptBytes += bytes.size();
    // Entries leave from the front until the total fits, but the write just added stays even if it
    // alone exceeds the limit. With 1,048,000 bytes kept, adding 1,000 makes 1,049,000, more than
    // 1,048,576, so the oldest entry goes.
    while (program.keptBytes > KeptLimit && program.keptWrites.size() > 1) {
        program.keptBytes -= program.keptWrites.front().bytes.size();
        program.keptWrites.pop_front();
    }
    program.diskFaultCode = code;
    if (DiskNotice(program) != before) RedrawStatusLineInPlace(program);
}

void AppendOrKeep(Program& program, const std::string& path, const std::string& bytes) {
    // Writing now would put these bytes ahead of the kept ones. Nothing was attempted, so the last
    // failure's code is passed on unchanged.
    if (HasKept(program, path)) return Keep(program, path, bytes, program.diskFaultCode);
    try {
        AppendToPath(path, bytes);
    } catch (const VentroloError& error) {
        if (!RiddenOut(error.Code())) throw;
        Keep(program, path, bytes, error.Code());
    }
}

void AppendOrKeep(Program& program, File& file, const std::string& path, const std::string& bytes) {
    // Only a file the disk would not open goes by its path; one never opened is a fault.
    if (!file.IsOpen() && program.unopenedFiles.contains(path))
        return AppendOrKeep(program, path, bytes);
    if (HasKept(program, path)) return Keep(program, path, bytes, program.diskFaultCode);
    try {
        file.Write(bytes);
    } catch (const VentroloError& error) {
        if (!RiddenOut(error.Code())) throw;
        Keep(program, path, bytes, error.Code());
    }
}

void OpenForAppendOrKeep(Program& program, File& file, const std::string& path) {
    try {
        file.Open(path, File::Mode::Append);
        // From here appends use the handle again, though they still queue while earlier bytes for
        // this path wait.
        program.unopenedFiles.erase(path);
    } catch (const VentroloError& error) {
        if (!RiddenOut(error.Code())) throw;
        program.unopenedFiles.insert(path);
        NoteDiskFault(program, error.Code());
    }
}

void RetryKeptWrites(Program& program) {
    if (program.keptWrites.empty()) return;
    while (!program.keptWrites.empty()) {
        // A reference into the queue: its size must be subtracted before pop_front destroys the
        // entry.
        const KeptWrite& kept = program.keptWrites.front();
        try {
            // The binary log's own handle appends too (O_APPEND): the order holds.
            AppendToPath(kept.path, kept.bytes);
        } catch (const VentroloError& error) {
            // Whatever it is, it was known when the bytes were kept: tried again next time.
            if (RiddenOut(error.Code())) NoteDiskFault(program, error.Code());
            // Going on to the next entry could let later bytes of the same file overtake these.
            return;
        }
        program.keptBytes -= kept.bytes.size();
        program.keptWrites.pop_front();
    }
    if (!DiskFull(program)) RedrawStatusLineInPlace(program);
}

void ReplaceTableFile(Program& program, const std::string& path, const std::string& contents) {
    SavedTable& saved = program.savedTables[path];
    // With an error code, exists returns false instead of throwing when the path cannot be
    // examined, and the table is then written again.
    std::error_code ec;
    if (saved.date == program.CurrentDate && saved.contents == contents &&
        std::filesystem::exists(path, ec))
        return;
    ReplaceFile(path, contents);
    // Recorded only after ReplaceFile has returned: if it throws, the old entry stands and the
    // next call tries again.
    saved = {program.CurrentDate, contents};
}

bool SaveOrDefer(Program& program, void (*save)(Program&)) {
    try {
        save(program);
        return true;
    } catch (const VentroloError& error) {
        if (!RiddenOut(error.Code())) throw;
        // Only the code is stored here; the deferred flag and the redraw belong to
        // SetSavesDeferred.
        program.diskFaultCode = error.Code();
        return false;
    }
}

void SetSavesDeferred(Program& program, bool deferred) {
    const std::string before = DiskNotice(program);
    program.tableSavesDeferred = deferred;
    if (DiskNotice(program) != before) RedrawStatusLineInPlace(program);
}

}  // namespace vtl
