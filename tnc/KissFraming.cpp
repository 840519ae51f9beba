#include "tnc/KissFraming.h"

namespace vtl {

namespace {

void PutEscaped(std::string& bytes, char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == KissFend) {
        bytes += {static_cast<char>(KissFesc), static_cast<char>(KissTfend)};
    } else if (byte == KissFesc) {
        bytes += {static_cast<char>(KissFesc), static_cast<char>(KissTfesc)};
    } else {
        bytes += c;
    }
}

}  // namespace

std::string EncodeKissFrame(const KissFrame& frame) {
    std::string bytes(1, static_cast<char>(KissFend));
    // Ports 12 and 13 give type bytes that look like FEND and FESC: escaped as data is.
    PutEscaped(bytes, static_cast<char>(((frame.port & 0x0F) << 4) | (frame.command & 0x0F)));
    for (char c : frame.data) PutEscaped(bytes, c);
    bytes += static_cast<char>(KissFend);
    return bytes;
}

// Going back to Hunt skips the rest of the damaged frame up to the next FEND, so its tail is not
// taken for a new frame.
void KissDecoder::Drop() {
    ++damaged_;
    frame_.clear();
    state_ = State::Hunt;
}

std::vector<KissFrame> KissDecoder::Feed(std::string_view bytes) {
    std::vector<KissFrame> frames;
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        switch (state_) {
        case State::Hunt:
            if (byte == KissFend) state_ = State::InFrame;
            break;
        case State::InFrame:
            if (byte == KissFend) {
                // The state stays InFrame, so one FEND can both end a frame and begin the next.
                // Type byte 0x10 gives port 1, command 0.
                if (!frame_.empty()) {
                    const auto type = static_cast<std::uint8_t>(frame_[0]);
                    frames.push_back({type >> 4, type & 0x0F, frame_.substr(1)});
                    frame_.clear();
                }
            } else if (byte == KissFesc) {
                state_ = State::Escape;
            } else {
                frame_ += c;
            }
            break;
        case State::Escape:
            if (byte == KissTfend) {
                frame_ += static_cast<char>(KissFend);
            } else if (byte == KissTfesc) {
                frame_ += static_cast<char>(KissFesc);
            } else {
                Drop();
                // A FEND here still opens the next frame.
                if (byte == KissFend) state_ = State::InFrame;
                // Leaves the switch before the line below, which would undo the state Drop has
                // set.
                break;
            }
            state_ = State::InFrame;
            break;
        }
        // Tested after each byte, so the partial frame never holds more than one byte over the
        // limit. The type byte counts towards it.
        if (frame_.size() > MaxFrameSize) Drop();
    }
    return frames;
}

}  // namespace vtl
