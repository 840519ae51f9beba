// The text-mode TNC that the program talks to when the real TNC is a network one (AGW or KISS):
// it takes the bytes the program writes to its TNC port and prints what a TNC in text command
// mode prints, and turns both into requests for the link and events of the link into text.
//
//   command mode --"K"/"CONV"--> converse mode --char 3--> command mode ("cmd:")
//        |                         each line: one UI frame through the UNPROTO path, or,
//        |                         while a station is connected, that line of the session
//        +-- other commands: the shared command interpreter (MYCALL, UNPROTO, MONITOR, DA, D,
//            the parameters of INIT.TNC); unknown ones get "?EH"
//
//   a station connects  --> "*** CONNECTED to CALL [mm/dd/yy hh:mm:ss]", converse mode
//   it disconnects, "D" --> "*** DISCONNECTED", command mode
//   a frame heard       --> "SRC>DST,DIGI*:info" while MONITOR is ON and no one is connected;
//                           the station's own frames and frames other than UI are not shown
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tnc/TncCommandInterpreter.h"
#include "tnc/TncLineInput.h"
#include "tnc/TncLinkMessages.h"

namespace vtl {

class TextTnc {
public:
    // Starts in command mode with its prompt waiting and UNPROTO at DefaultUnproto; asks the
    // link to register `myCall`.
    explicit TextTnc(const std::string& myCall);

    // Sets MYCALL without a word to the program (the station's call from its configuration);
    // a text that is no call sign leaves it.
    void PresetCall(const std::string& call);
    // Bytes from the program; `wallSeconds` is the system's time (for the TNC's clock).
    void FromProgram(std::string_view bytes, double wallSeconds);
    void OnEvent(const TncEvent& event, double wallSeconds);
    // The link is gone: a session ends as a disconnect.
    void LinkLost();
    // A line of its own about the link, begun on a fresh row.
    void Notice(const std::string& text);

    std::string TakeOutput();
    std::vector<TncRequest> TakeRequests();

    const std::string& MyCall() const { return commands_.Parameter("MYCALL"); }
    bool InConverse() const { return converse_; }
    const std::string& ConnectedCall() const { return connected_; }

    static constexpr const char* DefaultUnproto = "APRS VIA WIDE2-1";
    // Longest converse line sent as one frame; a longer one goes out in pieces of this size.
    static constexpr std::size_t PacketLength = 256;

private:
    void Emit(const std::string& line);
    void Prompt();
    void Print(const std::string& text);
    void FreshRow();
    void HandleLine(const std::string& line, double wallSeconds);
    void SendConverse(const std::string& text);
    void EndSession();
    void ShowFrame(const Ax25Frame& frame);
    std::string ClockText(double wallSeconds) const;

    TncCommandInterpreter commands_;
    std::vector<TncRequest> requests_;
    std::string output_;
    std::string tail_;  // the last few characters printed
    TncLineInput input_;
    std::string connected_;
    bool converse_ = false;
    double clockOffset_ = 0.0;  // seconds the TNC's clock is ahead of the system's
};

}  // namespace vtl
