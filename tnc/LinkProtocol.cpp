#include "tnc/LinkProtocol.h"

#include <strings.h>

#include <algorithm>
#include <limits>

#include "util/CallSign.h"

namespace vtl {

namespace {

// The kinds whose other call is a station on the link: it goes into the connect notice, the
// connect log and MSG.VTL, so a call field that is no call sign ("W1AAA\r//BYE") takes none
// of them.
bool NamesLinkStation(char kind) { return kind == 'C' || kind == 'D' || kind == 'd' || kind == 'Y'; }

// AGW kinds used here: 'X'/'x' register and unregister a call, 'k' raw frames on, 'K' a raw
// frame either way, 'C' a session opened, 'D' session data, 'd' a session closed.
AgwFrame AgwOf(char kind, const std::string& from, const std::string& to, std::string data = {}) {
    AgwFrame frame;
    frame.kind = kind;
    frame.callFrom = from;
    frame.callTo = to;
    frame.data = std::move(data);
    return frame;
}

}  // namespace

std::string AgwProtocol::Opening(const std::string& myCall) {
    reader_.Reset();
    // Waiting disconnects belong to sessions of the previous link and must not be asked about on
    // this one.
    closing_.clear();
    open_ = true;
    registered_ = myCall;
    return EncodeAgwFrame(AgwOf('X', myCall, "")) + EncodeAgwFrame(AgwOf('k', "", ""));
}

std::string AgwProtocol::Encode(const TncRequest& request) {
    switch (request.kind) {
    case TncRequest::Kind::SetCall: {
        // Before the first Opening there is nothing to register with, so the call is only
        // remembered. open_ is not cleared when a link is lost; from then on bytes are produced
        // here even if the caller cannot send them.
        if (!open_) {
            registered_ = request.call;
            return {};
        }
        std::string bytes;
        // The old call is released before the new one is registered.
        if (!registered_.empty()) bytes = EncodeAgwFrame(AgwOf('x', registered_, ""));
        registered_ = request.call;
        return bytes + EncodeAgwFrame(AgwOf('X', registered_, ""));
    }
    case TncRequest::Kind::SendUi:
        // The first data byte is the KISS type byte: port 0, data frame.
        return EncodeAgwFrame(AgwOf('K', "", "", std::string(1, '\0') + EncodeAx25Frame(request.frame)));
    case TncRequest::Kind::SendData: {
        AgwFrame frame = AgwOf('D', registered_, request.call, request.data);
        frame.pid = PidNoLayer3;
        return EncodeAgwFrame(frame);
    }
    // There is no clock here, so giveUpAt -1 means "limit not set yet" and askAt 0 means "ask
    // now". NextDeadline then returns -1, which makes a Tick due at once.
    case TncRequest::Kind::Disconnect:
        // Asked at the next Tick, which has the time.
        closing_.push_back({request.call, -1.0, 0.0});
        return {};
    }
    return {};
}

// Infinity when nothing is closing. While a question is out, askAt is infinite too and only
// giveUpAt counts.
double AgwProtocol::NextDeadline() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Closing& c : closing_) next = std::min({next, c.askAt, c.giveUpAt});
    return next;
}

void AgwProtocol::Tick(double now) {
    for (auto it = closing_.begin(); it != closing_.end();) {
        // The first Tick starts the limit: at now = 100 it becomes 130, and the question goes out
        // in the same pass.
        if (it->giveUpAt < 0) it->giveUpAt = now + GiveUpAfter;
        // Tested before the question, so an entry whose time is up is closed without being asked
        // about again.
        if (now >= it->giveUpAt) {
            outgoing_ += EncodeAgwFrame(AgwOf('d', registered_, it->call));
            it = closing_.erase(it);
            continue;
        }
        if (now >= it->askAt) {
            outgoing_ += EncodeAgwFrame(AgwOf('Y', registered_, it->call));
            // Keeps a second question from going out before the first is answered; Outstanding
            // sets the next time.
            it->askAt = std::numeric_limits<double>::infinity();
        }
        ++it;
    }
}

void AgwProtocol::Outstanding(const std::string& call, std::string_view count, double now) {
    auto it = std::find_if(closing_.begin(), closing_.end(),
                           [&call](const Closing& c) { return c.call == call; });
    if (it == closing_.end()) return;
    std::uint32_t frames = 0;
    // The count has its low byte first, so the loop runs from the highest byte down: 05 01 00 00
    // gives 0x105 = 261. Missing bytes count as zero.
    for (std::size_t i = std::min<std::size_t>(count.size(), 4); i-- > 0;)
        frames = (frames << 8) | static_cast<std::uint8_t>(count[i]);
    if (frames == 0) {
        outgoing_ += EncodeAgwFrame(AgwOf('d', registered_, call));
        closing_.erase(it);
    } else {
        it->askAt = now + AskInterval;
    }
}

std::string AgwProtocol::RemoteCall(const AgwFrame& frame) const {
    // Compared without regard to case, so our own call is recognised however the TNC spells it.
    return strcasecmp(frame.callFrom.c_str(), registered_.c_str()) == 0 ? frame.callTo
                                                                        : frame.callFrom;
}

void AgwProtocol::Feed(std::string_view bytes, double now, std::vector<TncEvent>& events) {
    const bool wasBroken = reader_.Broken();
    for (const AgwFrame& frame : reader_.Feed(bytes)) {
        if (NamesLinkStation(frame.kind) && !IsCallSignText(RemoteCall(frame))) {
            ++damaged_;
            continue;
        }
        switch (frame.kind) {
        case 'K': {
            std::optional<Ax25Frame> decoded;
            if (frame.data.size() > 1) decoded = DecodeAx25Frame(std::string_view(frame.data).substr(1));
            if (!decoded) {
                ++damaged_;
                break;
            }
            events.push_back({TncEvent::Kind::Heard, {}, *decoded, {}});
            break;
        }
        case 'C':
            events.push_back({TncEvent::Kind::Connected, RemoteCall(frame), {}, {}});
            break;
        case 'D':
            events.push_back({TncEvent::Kind::Data, RemoteCall(frame), {}, frame.data});
            break;
        case 'd': {
            const std::string call = RemoteCall(frame);
            std::erase_if(closing_, [&call](const Closing& c) { return c.call == call; });
            events.push_back({TncEvent::Kind::Disconnected, call, {}, {}});
            break;
        }
        case 'Y':
            Outstanding(RemoteCall(frame), frame.data, now);
            break;
        case 'X':
            if (frame.data.empty() || frame.data[0] != 1)
                events.push_back({TncEvent::Kind::Notice, {}, {},
                                  "the TNC refused the call " + frame.callFrom +
                                      " (another program has it?)"});
            break;
        default:
            break;  // replies and monitor kinds not asked for
        }
    }
    if (reader_.Broken() && !wasBroken) ++damaged_;
}

std::string KissProtocol::Opening(const std::string&) {
    decoder_ = KissDecoder{};
    // The new decoder counts from zero, so this must too, while damaged_ keeps its total over all
    // links.
    decoderDamaged_ = 0;
    return {};
}

std::string KissProtocol::Encode(const TncRequest& request) {
    if (request.kind != TncRequest::Kind::SendUi) return {};
    return EncodeKissFrame({0, KissDataFrame, EncodeAx25Frame(request.frame)});
}

void KissProtocol::Feed(std::string_view bytes, double, std::vector<TncEvent>& events) {
    for (const KissFrame& frame : decoder_.Feed(bytes)) {
        if (frame.command != KissDataFrame) continue;
        std::optional<Ax25Frame> decoded = DecodeAx25Frame(frame.data);
        if (!decoded) {
            ++damaged_;
            continue;
        }
        events.push_back({TncEvent::Kind::Heard, {}, *decoded, {}});
    }
    // Adds only the decoder's increase since the last Feed: from 2 to 3 adds 1, on top of the
    // unreadable AX.25 frames counted above.
    damaged_ += decoder_.Damaged() - decoderDamaged_;
    decoderDamaged_ = decoder_.Damaged();
}

}  // namespace vtl
