// The TNC port when the TNC is a network one: the program reads and writes it like a serial
// port to a TNC in text mode; behind it the text-mode TNC, the protocol and the link.
//
// The link is watched by the platform's waits (PollSource). When it cannot be opened or goes
// away, the port says so (error 57 at the next Waiting or ReadChar, which the error trap records
// in WX.ERR; while the link keeps failing only the first loss, then a count once an hour:
// LinkEpisode), prints a notice in the TNC's text, and tries again every few seconds;
// LinkDown() is true meanwhile. UI frames sent in that time are held (up to HeldFrameLimit,
// each one announced) and sent when the link is back; a session ends with its disconnect.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "platform/LinkEpisode.h"
#include "platform/PollSource.h"
#include "platform/ReceiveBuffer.h"
#include "platform/SerialPort.h"
#include "tnc/LinkProtocol.h"
#include "tnc/StreamConnection.h"
#include "tnc/TextTnc.h"
#include "tnc/TncAddress.h"

namespace vtl {

class NetworkTncPort : public SerialPort, public PollSource {
public:
    static constexpr std::size_t HeldFrameLimit = 20;
    // How often the link's state is looked at between waits while the ring holds a quarter or
    // more (its data waits then).
    static constexpr double BusyLookInterval = 0.01;

    // `device` is the address text as given; raises 68 when its host cannot be found.
    NetworkTncPort(std::string name, std::string device, const TncAddress& address, long baud,
                   int capacity);

    int Waiting() override;
    int ReadChar() override;
    void Write(std::string_view bytes) override;
    const std::string& Name() const override { return name_; }
    const std::string& Device() const override { return device_; }
    bool LinkDown() const override { return downReported_; }
    bool ReturnIsNews() const override { return returnIsNews_; }
    int TakeLossSummary() override;

    int PollFd(double now, short& events) override;
    double NextDeadline() const override {
        return std::min(connection_.NextDeadline(),
                        connection_.Up() ? protocol_->NextDeadline() : 1e300);
    }
    bool Service(short revents, double now) override;

    // The station's call from its configuration, for MYCALL until the operator sets another.
    void PresetCall(const std::string& call);
    int DamagedFrames() const { return protocol_->Damaged(); }

private:
    // Looks at the link without waiting (for reads between waits).
    void Pump();
    void HandleOutcome(StreamConnection::Outcome outcome, double now);
    void PassRequests();
    void TakeOutput();
    void Hold(std::string bytes);
    void RaisePendingError();

    std::string name_;
    std::string device_;
    std::string where_;  // the address for messages
    StreamConnection connection_;
    std::unique_ptr<LinkProtocol> protocol_;
    TextTnc tnc_;
    ReceiveBuffer buffer_;
    std::deque<std::string> held_;
    bool everUp_ = false;
    bool downReported_ = false;
    LinkEpisode episode_;
    bool returnIsNews_ = true;
    int pendingError_ = 0;
    double lastPump_ = -1e300;
    std::string pendingDetail_;
};

// Gives a network TNC the station's call; other ports are left alone.
void PresetTncCall(SerialPort& port, const std::string& call);

}  // namespace vtl
