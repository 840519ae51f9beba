// MSG.VTL: every stored message or bulletin as a header line and the received line in pieces
// of 80 characters, each line ended by CR LF.
#include "aprs/Messages.h"

#include "program/Program.h"
#include "program/StatusLine.h"
#include <filesystem>
#include <string_view>
#include "program/KeptWrites.h"
#include "util/DateTimeText.h"
#include "util/Error.h"
#include "util/File.h"
#include "util/FileText.h"
#include "util/Output.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int PieceLength = 80;
// Any station can send bulletins; the file keeps its newest part.
constexpr std::size_t MessageFileLimit = 256 * 1024;

// The received line's control characters made visible, but for its own carriage return at
// the end.
std::string StoredLine(const std::string& line) {
    if (!line.empty() && line.back() == '\r')
        return FileText(std::string_view(line).substr(0, line.size() - 1)) + "\r";
    return FileText(line);
}

std::string MessageItem(const std::string& connectEntry, const LocalTime& now,
                        const std::string& receivedLine) {
    // The connect entry keeps its line's carriage return; the header is one line.
    std::string header = connectEntry;
    RemoveChar(header, "\r");
    header = FileText(header);
    const std::string line = StoredLine(receivedLine);
    std::string item;
    WriterSink sink([&item](const std::string& text) { item += text; }, "\r\n");
    PrintItems(sink, {header, Zone{}, DateText(now), Zone{}, TimeText(now)});
    // The line's own carriage return stays in its last piece. A following piece that would
    // hold nothing but that carriage return is left out; any received character is kept.
    int length = static_cast<int>(line.size());
    for (int start = 1; start == 1 || start <= length; start += PieceLength) {
        std::string piece = TextSlice(line, start, PieceLength);
        if (start > 1 && piece == "\r") break;
        sink.PutText(piece);
        sink.EndLine();
    }
    return item;
}


}  // namespace

void StoreMessage(Program& program, const std::string& line) {
    const std::string path = program.paths.File("MSG.VTL");
    AppendOrKeep(program, path, MessageItem(program.ConnectLog[1], program.clock.Now(), line));
    try {
        TrimMessageFile(path);
    } catch (const VentroloError& error) {
        if (!RiddenOut(error.Code())) throw;  // tried again with the next message
    }
    RedrawStatusLineInPlace(program);
}

void TrimMessageFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size <= MessageFileLimit) return;
    File file(path, File::Mode::Read);
    const std::string contents = file.ReadAll();
    file.Close();
    // Cut to three quarters, so that the next messages do not rewrite the file each time.
    std::size_t from = contents.size() - MessageFileLimit * 3 / 4;
    const std::size_t lineEnd = contents.find("\r\n", from);
    from = lineEnd == std::string::npos ? contents.size() : lineEnd + 2;
    ReplaceFile(path, std::string_view(contents).substr(from));
}

}  // namespace vtl
