/*
 * Writes a list of items to a sink, one after the other. Tab and zone items become blanks worked
 * out from the column the sink reports, so a sink must keep that column right; WriterSink counts
 * it from the text it passes on.
 */
#include "util/Output.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr int ZoneWidth = 14;

void WriteBlanks(TextSink& sink, int count) {
    if (count > 0) sink.PutText(std::string(count, ' '));
}

}  // namespace

void PrintItems(TextSink& sink, std::initializer_list<Item> items, LineEnd end) {
    for (const Item& item : items) {
        switch (item.GetKind()) {
            case Item::Kind::Text:
                if (!item.Text().empty()) sink.PutText(item.Text());
                break;
            case Item::Kind::Tab: {
                int column = std::max(item.Column(), 1);
                // A column already passed is reached on a new line, so the sink's column is read
                // again for the blanks.
                if (sink.Column() > column) sink.EndLine();
                WriteBlanks(sink, column - sink.Column());
                break;
            }
            case Item::Kind::Zone: {
                // Always at least one blank: at a zone start the whole zone is skipped.
                int column = sink.Column();
                // From column 1 or 14 the next zone starts at 15, from 15 at 29.
                int next = ((column - 1) / ZoneWidth + 1) * ZoneWidth + 1;
                WriteBlanks(sink, next - column);
                break;
            }
        }
    }
    if (end == LineEnd::End) sink.EndLine();
}

void WriterSink::PutText(const std::string& text) {
    write_(text);
    for (char c : text) column_ = (c == '\r' || c == '\n') ? 1 : column_ + 1;
}

void WriterSink::EndLine() {
    write_(lineEnd_);
    column_ = 1;
}

}  // namespace vtl
