// The protocol spoken with a network TNC, between the text-mode TNC's requests and events and
// the bytes of the link. AgwProtocol gives everything, sessions included; KissProtocol only
// frames (a station that asks for a session over KISS gets no answer).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tnc/AgwFrame.h"
#include "tnc/KissFraming.h"
#include "tnc/TncLinkMessages.h"

namespace vtl {

class LinkProtocol {
public:
    virtual ~LinkProtocol() = default;
    // The link has (re)opened: what to send first, for the station's call.
    virtual std::string Opening(const std::string& myCall) = 0;
    // The bytes for a request; "" when this protocol has no such thing.
    virtual std::string Encode(const TncRequest& request) = 0;
    // Bytes from the link at monotonic time `now`; the events they complete are appended.
    virtual void Feed(std::string_view bytes, double now, std::vector<TncEvent>& events) = 0;
    // Its own timer: when it falls due, Tick; both may leave bytes to send in TakeOutgoing.
    virtual double NextDeadline() const { return 1e300; }
    virtual void Tick(double /*now*/) {}
    std::string TakeOutgoing() { return std::move(outgoing_); }
    // Frames that could not be read and were dropped, since the start.
    int Damaged() const { return damaged_; }
    // The byte stream has lost its place and must be opened afresh.
    virtual bool Broken() const { return false; }

protected:
    int damaged_ = 0;
    std::string outgoing_;
};

// A disconnect waits until the TNC has delivered the session's data (a disconnect request
// would throw away what is still queued, such as the last reply): it asks how many frames are
// outstanding ('Y') every AskInterval seconds and disconnects ('d') at 0, or after GiveUpAfter.
class AgwProtocol final : public LinkProtocol {
public:
    static constexpr double AskInterval = 0.5;
    static constexpr double GiveUpAfter = 30.0;

    std::string Opening(const std::string& myCall) override;
    std::string Encode(const TncRequest& request) override;
    void Feed(std::string_view bytes, double now, std::vector<TncEvent>& events) override;
    bool Broken() const override { return reader_.Broken(); }
    double NextDeadline() const override;
    void Tick(double now) override;

private:
    struct Closing {
        std::string call;
        double giveUpAt;
        double askAt;  // infinity while a question is out
    };
    // The other side of a session frame: whichever call is not ours.
    std::string RemoteCall(const AgwFrame& frame) const;
    void Outstanding(const std::string& call, std::string_view count, double now);

    AgwReader reader_;
    std::string registered_;
    bool open_ = false;
    std::vector<Closing> closing_;
};

class KissProtocol final : public LinkProtocol {
public:
    std::string Opening(const std::string& myCall) override;
    std::string Encode(const TncRequest& request) override;
    void Feed(std::string_view bytes, double now, std::vector<TncEvent>& events) override;

private:
    KissDecoder decoder_;
    int decoderDamaged_ = 0;
};

}  // namespace vtl
