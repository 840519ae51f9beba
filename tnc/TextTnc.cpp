/*
 * Stands between the program and the link as a text-mode TNC, doing no input or output itself.
 * Bytes from the program enter through FromProgram and become commands or requests; events of the
 * link enter through OnEvent and become text. Both directions only fill output_ and requests_,
 * which the caller must collect with TakeOutput and TakeRequests. The shared state is connected_
 * and converse_, which are separate: a station can stay connected while lines are read as
 * commands.
 */
#include "tnc/TextTnc.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace vtl {

namespace {

// Text that does not parse becomes NOCALL, so a frame can still be built.
Ax25Address AddressOf(const std::string& text) {
    return ParseAx25Address(text).value_or(Ax25Address{.call = "NOCALL"});
}

// A session's text with its line ends as the program reads them: CR alone.
std::string WithCarriageReturns(std::string_view data) {
    std::string text;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '\n') {
            // An LF after a CR adds nothing, since the CR was already copied: "a\r\nb\n" becomes
            // "a\rb\r".
            if (i == 0 || data[i - 1] != '\r') text += '\r';
        } else {
            text += data[i];
        }
    }
    return text;
}

}  // namespace

TextTnc::TextTnc(const std::string& myCall) : commands_(myCall) {
    // It remembers nothing from the last run: start with the path of a fixed APRS station.
    commands_.Execute("UNPROTO " + std::string(DefaultUnproto));
    // The link learns the call from this request alone; it carries the interpreter's value, not
    // the raw argument.
    requests_.push_back({TncRequest::Kind::SetCall, MyCall(), {}, {}});
    Prompt();
}

void TextTnc::Print(const std::string& text) {
    output_ += text;
    tail_ += text;
    // Four characters are just enough to recognise "cmd:". They are kept apart from output_, which
    // TakeOutput empties.
    if (tail_.size() > 4) tail_.erase(0, tail_.size() - 4);
}

// A notice begins a row of its own: after a line end, or after the prompt, which the program
// drops when it stands alone.
void TextTnc::FreshRow() {
    if (!tail_.empty() && tail_.back() != '\r' && tail_ != "cmd:") Print("\r");
}

void TextTnc::Emit(const std::string& line) { Print(line + "\r"); }

void TextTnc::Prompt() { Print("cmd:"); }

void TextTnc::Notice(const std::string& text) {
    FreshRow();
    Emit("*** " + text);
}

std::string TextTnc::TakeOutput() { return std::exchange(output_, {}); }

std::vector<TncRequest> TextTnc::TakeRequests() { return std::exchange(requests_, {}); }

std::string TextTnc::ClockText(double wallSeconds) const {
    const std::time_t seconds = static_cast<std::time_t>(wallSeconds + clockOffset_);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900, so 2024 is held as 124 and printed as 24.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", local.tm_mon + 1,
                  local.tm_mday, local.tm_year % 100, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

void TextTnc::PresetCall(const std::string& call) {
    // MyCall returns a reference, so a copy is needed to compare after Execute. The replies are
    // ignored, and a refused or unchanged call makes no request.
    const std::string before = MyCall();
    commands_.Execute("MYCALL " + call);
    if (MyCall() != before) requests_.push_back({TncRequest::Kind::SetCall, MyCall(), {}, {}});
}

void TextTnc::FromProgram(std::string_view bytes, double wallSeconds) {
    for (char c : bytes) {
        // The cast makes bytes above 127 count as printable where char is signed.
        if (commands_.On("ECHO") && (c == '\r' || static_cast<unsigned char>(c) >= 32)) Print({c});
        switch (input_.Take(c)) {
        case TncLineInput::Event::Break:
            // The session, if there is one, stays open: the next line is a command, so "D" can end
            // it.
            if (converse_) {
                converse_ = false;
                Prompt();
            }
            break;
        case TncLineInput::Event::Line:
            HandleLine(std::exchange(input_.ended, {}), wallSeconds);
            break;
        case TncLineInput::Event::None:
            // A line longer than a packet goes out in packet-sized pieces, as a TNC sends it.
            if (input_.text.size() >= PacketLength) {
                if (converse_) SendConverse(std::exchange(input_.text, {}));
                else input_.text.pop_back();
            }
        }
    }
}

void TextTnc::SendConverse(const std::string& text) {
    if (!connected_.empty()) {
        requests_.push_back({TncRequest::Kind::SendData, connected_, {}, text});
        return;
    }
    const std::vector<std::string> path = commands_.UnprotoCalls();
    std::vector<Ax25Address> digipeaters;
    // The first call is the destination, so digipeaters start at index 1: "APRS VIA WIDE2-1" gives
    // APRS and then WIDE2-1.
    for (std::size_t i = 1; i < path.size(); ++i) digipeaters.push_back(AddressOf(path[i]));
    const Ax25Address destination = AddressOf(path.empty() ? "CQ" : path[0]);
    requests_.push_back({TncRequest::Kind::SendUi, {},
                         MakeUiFrame(AddressOf(MyCall()), destination, digipeaters, text), {}});
}

void TextTnc::HandleLine(const std::string& line, double wallSeconds) {
    if (converse_) {
        // The line input removed the CR, so a session gets it back, and an empty line is sent as a
        // bare CR. Without a session an empty line sends no frame.
        if (!connected_.empty()) SendConverse(line + "\r");
        else if (!line.empty()) SendConverse(line);
        return;
    }
    const std::string callBefore = MyCall();
    TncCommandResult result = commands_.Execute(line);
    for (const std::string& reply : result.replies) Emit(reply);
    if (MyCall() != callBefore) requests_.push_back({TncRequest::Kind::SetCall, MyCall(), {}, {}});
    switch (result.action) {
    case TncAction::Converse:
        converse_ = true;
        return;
    case TncAction::Disconnect:
        if (!connected_.empty()) {
            requests_.push_back({TncRequest::Kind::Disconnect, connected_, {}, {}});
            // The session ends here without waiting for the link. A later Disconnected event for
            // that call no longer matches connected_, so the notice is not printed twice.
            // EndSession prints the prompt, hence the return.
            EndSession();
            return;
        }
        break;
    case TncAction::SetClock: {
        std::tm local{};
        local.tm_year = result.clock.year - 1900;
        local.tm_mon = result.clock.month - 1;
        local.tm_mday = result.clock.day;
        local.tm_hour = result.clock.hour;
        local.tm_min = result.clock.minute;
        local.tm_sec = result.clock.second;
        local.tm_isdst = -1;
        // mktime reads the fields as local time and, with tm_isdst at -1, works out daylight
        // saving itself. A clock set one hour ahead gives 3600, which ClockText adds.
        clockOffset_ = static_cast<double>(std::mktime(&local)) - wallSeconds;
        break;
    }
    case TncAction::ShowClock:
        Emit("DAYTIME " + ClockText(wallSeconds));
        break;
    case TncAction::None:
        break;
    }
    Prompt();
}

void TextTnc::EndSession() {
    Emit("*** DISCONNECTED");
    connected_.clear();
    converse_ = false;
    Prompt();
}

// Without a session nothing changes, so converse mode survives a lost link.
void TextTnc::LinkLost() {
    if (!connected_.empty()) EndSession();
}

void TextTnc::ShowFrame(const Ax25Frame& frame) {
    if (!commands_.On("MONITOR") || !IsUiFrame(frame)) return;
    // During a session heard frames would mix with its text, so they appear only if MCON is ON.
    if (!connected_.empty() && !commands_.On("MCON")) return;
    if (SameStation(frame.source, AddressOf(MyCall()))) return;
    // One frame is one line. Many senders end the information with CR or LF, which the line's
    // own end stands for; one inside must not start a line of its own (a heard frame could
    // otherwise print what looks like the TNC's own notice).
    std::string line = MonitorText(frame);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    Emit(line);
}

void TextTnc::OnEvent(const TncEvent& event, double wallSeconds) {
    switch (event.kind) {
    case TncEvent::Kind::Heard:
        ShowFrame(event.frame);
        break;
    case TncEvent::Kind::Connected:
        // A repeated event for the same station must not clear what is being typed or announce it
        // again.
        if (event.call == connected_) break;
        if (!connected_.empty()) {  // busy: one session at a time
            requests_.push_back({TncRequest::Kind::Disconnect, event.call, {}, {}});
            break;
        }
        connected_ = event.call;
        converse_ = true;
        // A half-typed command must not become the start of the first line sent to the station.
        input_.text.clear();
        FreshRow();
        Emit("*** CONNECTED to " + connected_ + " [" + ClockText(wallSeconds) + "]");
        break;
    case TncEvent::Kind::Data:
        if (event.call == connected_) Print(WithCarriageReturns(event.data));
        break;
    case TncEvent::Kind::Disconnected:
        if (event.call == connected_) EndSession();
        break;
    case TncEvent::Kind::Notice:
        Notice(event.data);
        break;
    }
}

}  // namespace vtl
