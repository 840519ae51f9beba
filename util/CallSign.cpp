/*
 * Tests whether a text has the form of a call sign, with or without a number after a dash.
 * IsStationCall starts from IsCallSignText and adds stricter rules for the base.
 */
#include "util/CallSign.h"

#include <cctype>

namespace vtl {

namespace {

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool IsCallSignText(const std::string& text, std::size_t maxBase) {
    std::size_t dash = text.find('-');
    std::string base = text.substr(0, dash);
    if (base.empty() || base.size() > maxBase) return false;
    for (char c : base)
        if (!IsAlnum(c)) return false;
    if (dash == std::string::npos) return true;
    std::string ssid = text.substr(dash + 1);
    if (ssid.empty() || ssid.size() > 2) return false;
    for (char c : ssid)
        if (!IsDigit(c)) return false;
    // One or two digits are certain here, so stoi cannot throw; "15" passes and "16" does not.
    return std::stoi(ssid) <= 15;
}

bool IsStationCall(const std::string& text) {
    if (!IsCallSignText(text)) return false;
    std::string base = text.substr(0, text.find('-'));
    if (base.size() < 3 || IsDigit(base.back())) return false;
    // A leading digit does not count: K1ABC passes, 4XAB does not.
    for (std::size_t i = 1; i < base.size(); ++i)
        if (IsDigit(base[i])) return true;
    return false;
}

}  // namespace vtl
