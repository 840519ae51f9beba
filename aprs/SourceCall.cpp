/*
 * Checks the form of a call sign by splitting it at its first "-" and testing both parts for plain
 * ASCII letters and digits.
 */
#include "aprs/SourceCall.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr std::size_t MaxCallLength = 9;

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool AllLettersOrDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsLetterOrDigit);
}

}  // namespace

bool IsValidSourceCall(std::string_view call) {
    if (call.size() > MaxCallLength) return false;
    const std::size_t dash = call.find('-');
    if (dash == std::string_view::npos) return AllLettersOrDigits(call);
    const std::string_view ssid = call.substr(dash + 1);
    // An empty SSID fails, as in "AB1-", and so does a second dash, as in "AB1-2-3".
    return AllLettersOrDigits(call.substr(0, dash)) && ssid.size() <= 2 &&
           AllLettersOrDigits(ssid);
}

}  // namespace vtl
