// One AX.25 frame as KISS and AGW carry it (no flags, no frame check sequence): destination,
// source, up to eight digipeaters, the control byte, the protocol id where the frame type has
// one (I and UI frames), and the information field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tnc/Ax25Address.h"

namespace vtl {

inline constexpr std::size_t MaxDigipeaters = 8;
inline constexpr std::uint8_t ControlUi = 0x03;
inline constexpr std::uint8_t PidNoLayer3 = 0xF0;
// More than any frame of the air needs; longer ones are taken as damaged.
inline constexpr std::size_t MaxInfoLength = 2048;

struct Ax25Frame {
    Ax25Address destination;
    Ax25Address source;
    std::vector<Ax25Address> digipeaters;
    std::uint8_t control = ControlUi;
    std::optional<std::uint8_t> pid = PidNoLayer3;
    std::string info;

    bool operator==(const Ax25Frame&) const = default;
};

// A UI frame (the poll bit may be set) of the information kind the APRS traffic is.
bool IsUiFrame(const Ax25Frame& frame);

// A UI frame from `source` to `destination` through `digipeaters`, with the command bits of
// a version 2 frame (destination C bit 1, source 0).
Ax25Frame MakeUiFrame(const Ax25Address& source, const Ax25Address& destination,
                      std::vector<Ax25Address> digipeaters, std::string info);

std::string EncodeAx25Frame(const Ax25Frame& frame);
// nullopt for a damaged frame: an address field that does not end, has fewer than two or
// more than ten addresses or a bad address, no control byte, no protocol id where one belongs.
std::optional<Ax25Frame> DecodeAx25Frame(std::string_view bytes);

// The TNC's monitor line (without its line end): "SRC>DST,DIGI1*,DIGI2:info", the "*" after
// the last digipeater that has repeated the frame.
std::string MonitorText(const Ax25Frame& frame);

}  // namespace vtl
