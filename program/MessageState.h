// APRS messaging state: addressees, message numbers and the last acknowledgement.
#pragma once

#include <string>

namespace vtl {

struct MessageStateData {
    std::string LastMessageSender;
    std::string LastAddressee;
    int MessageNumber = 0;
    int BulletinNumber = 0;
    std::string LastAckKey;
    long LastAckTime = 0;  // seconds since midnight
};

}  // namespace vtl
