/*
 * Feed cuts incoming chunks at each LF and has Complete queue or discard the finished line for
 * TakeLine; partial_ and skipping_ carry an unfinished line from one chunk to the next.
 */
#include "platform/LineAssembler.h"

namespace vtl {

void LineAssembler::Complete() {
    if (skipping_) {
        skipping_ = false;
        partial_.clear();
        return;
    }
    if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
    if (lines_.size() >= MaxQueued) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back(std::move(partial_));
    partial_.clear();
}

void LineAssembler::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (!skipping_) {
            // A CR before the LF counts too, so 16384 characters plus a CR are already too long.
            // The partial text is dropped at once; Complete ends the skipping at the LF.
            if (partial_.size() + piece.size() > MaxLine) {
                skipping_ = true;
                ++overlong_;
                partial_.clear();
                partial_.shrink_to_fit();
            } else {
                partial_.append(piece);
            }
        }
        if (end == std::string_view::npos) return;
        Complete();
        bytes.remove_prefix(end + 1);
    }
}

void LineAssembler::Finish() {
    if (!partial_.empty() || skipping_) Complete();
}

std::optional<std::string> LineAssembler::TakeLine() {
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

}  // namespace vtl
