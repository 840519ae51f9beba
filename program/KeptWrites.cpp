/*
 * Writes appends and whole tables to disk and turns a full disk, unlike any other error, into a
 * delay. Refused appends queue in Program::keptWrites until RetryKeptWrites gets them out;
 * deferred table saves leave only a flag. Either one makes DiskFull true, and the status line is
 * redrawn just when that answer changes.
 */
#include "program/KeptWrites.h"

#include <filesystem>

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

void Keep(Program& program, const std::string& path, const std::string& bytes) {
    const bool wasFull = DiskFull(program);
    program.keptWrites.push_back({path, bytes});
    program.keptBytes += bytes.size();
    // keptBytes stays the sum of the queue's sizes. The newest entry is never dropped, even if it
    // alone exceeds the limit.
    while (program.keptBytes > KeptLimit && program.keptWrites.size() > 1) {
        program.keptBytes -= program.keptWrites.front().bytes.size();
        program.keptWrites.pop_front();
    }
    if (!wasFull) RedrawStatusLineInPlace(program);
}

void AppendToPath(const std::string& path, const std::string& bytes) {
    File file(path, File::Mode::Append);
    file.Write(bytes);
    file.Close();
}

}  // namespace

bool DiskFull(const Program& program) {
    return !program.keptWrites.empty() || program.tableSavesDeferred;
}

void AppendOrKeep(Program& program, const std::string& path, const std::string& bytes) {
    // No attempt at the disk while older bytes for this path wait: a short record might fit and
    // land ahead of them.
    if (HasKept(program, path)) return Keep(program, path, bytes);
    try {
        AppendToPath(path, bytes);
    } catch (const VentroloError& error) {
        if (error.Code() != err::DiskFull) throw;
        Keep(program, path, bytes);
    }
}

void AppendOrKeep(Program& program, File& file, const std::string& bytes) {
    if (HasKept(program, file.Path())) return Keep(program, file.Path(), bytes);
    try {
        file.Write(bytes);
    } catch (const VentroloError& error) {
        if (error.Code() != err::DiskFull) throw;
        // Kept by path, so the retry does not depend on this handle still being open.
        Keep(program, file.Path(), bytes);
    }
}

void RetryKeptWrites(Program& program) {
    if (program.keptWrites.empty()) return;
    while (!program.keptWrites.empty()) {
        const KeptWrite& kept = program.keptWrites.front();
        try {
            // The binary log's own handle appends too (O_APPEND): the order holds.
            AppendToPath(kept.path, kept.bytes);
        } catch (const VentroloError& error) {
            if (error.Code() != err::DiskFull) throw;
            return;
        }
        // Before the pop, which destroys the entry that `kept` refers to.
        program.keptBytes -= kept.bytes.size();
        program.keptWrites.pop_front();
    }
    // Deferred table saves can still hold the full state after the queue has emptied.
    if (!DiskFull(program)) RedrawStatusLineInPlace(program);
}

void ReplaceTableFile(Program& program, const std::string& path, const std::string& contents) {
    SavedTable& saved = program.savedTables[path];
    std::error_code ec;
    // A new date forces a write even for unchanged text.
    if (saved.date == program.CurrentDate && saved.contents == contents &&
        std::filesystem::exists(path, ec))
        return;
    ReplaceFile(path, contents);
    // Only after the replacement succeeded; if it throws, the next call must not take the new text
    // for saved.
    saved = {program.CurrentDate, contents};
}

// Leaves the deferred flag alone; SetSavesDeferred changes it.
bool SaveOrDefer(Program& program, void (*save)(Program&)) {
    try {
        save(program);
        return true;
    } catch (const VentroloError& error) {
        if (error.Code() != err::DiskFull) throw;
        return false;
    }
}

void SetSavesDeferred(Program& program, bool deferred) {
    const bool wasFull = DiskFull(program);
    program.tableSavesDeferred = deferred;
    if (DiskFull(program) != wasFull) RedrawStatusLineInPlace(program);
}

}  // namespace vtl
