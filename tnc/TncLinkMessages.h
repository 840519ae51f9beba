// What passes between the text-mode TNC and the protocol of the network TNC behind it (AGW or
// KISS): requests going out, events coming in. Calls are texts such as "N0CALL-9".
#pragma once

#include <string>

#include "tnc/Ax25Frame.h"

namespace vtl {

struct TncRequest {
    enum class Kind {
        SetCall,     // call: the station's own call (register it for connects)
        SendUi,      // frame: one UI frame to transmit
        SendData,    // call: the connected station; data: bytes of the session
        Disconnect,  // call: the connected station
    };
    Kind kind = Kind::SendUi;
    std::string call;
    Ax25Frame frame;
    std::string data;
};

struct TncEvent {
    enum class Kind {
        Heard,         // frame: a frame received from the air
        Connected,     // call: a station connected to us
        Data,          // call, data: bytes of the session
        Disconnected,  // call: the session ended
        Notice,        // data: something the operator should read (a call refused)
    };
    Kind kind = Kind::Heard;
    std::string call;
    Ax25Frame frame;
    std::string data;
};

}  // namespace vtl
