// A stream reader fed in pieces: what the fuzz targets of the stream readers share. The frames a
// reader gives must not depend on how its stream is cut.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

// Feeds `stream` to `reader` `piece` bytes at a time and gathers every frame it gives.
template <typename Reader>
auto ReadInPieces(Reader& reader, std::string_view stream, std::size_t piece) {
    decltype(reader.Feed(stream)) frames;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        for (auto& frame : reader.Feed(stream.substr(at, piece))) frames.push_back(std::move(frame));
    return frames;
}
