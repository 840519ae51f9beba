// MSG.VTL: every stored message or bulletin as a header line and the received line in pieces
// of 80 characters, each line ended by CR LF.
#include "aprs/Messages.h"

#include "program/Program.h"
#include "program/StatusLine.h"
#include "util/DateTimeText.h"
#include "util/File.h"
#include "util/Output.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int PieceLength = 80;

std::string MessageItem(const std::string& connectEntry, const LocalTime& now,
                        const std::string& line) {
    // The connect entry keeps its line's carriage return; the header is one line.
    std::string header = connectEntry;
    RemoveChar(header, "\r");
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

void StoreMessage(Program& program) {
    File file(program.paths.File("MSG.VTL"), File::Mode::Append);
    file.Write(MessageItem(program.ConnectLog[1], program.clock.Now(), program.TncLine));
    file.Close();
    RedrawStatusLineInPlace(program);
}

}  // namespace vtl
