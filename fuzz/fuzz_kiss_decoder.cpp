// The KISS decoder on any byte stream, cut into pieces by the first byte: the frames do not
// depend on how the stream arrives, and every frame read comes back the same from its encoding.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/PiecedStream.h"
#include "tnc/KissFraming.h"

namespace {

std::vector<vtl::KissFrame> ReadAll(std::string_view stream, std::size_t piece, int& damaged) {
    vtl::KissDecoder decoder;
    std::vector<vtl::KissFrame> frames = ReadInPieces(decoder, stream, piece);
    damaged = decoder.Damaged();
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = data[0] % 64 + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    int damagedWhole = 0, damagedInPieces = 0;
    const std::vector<vtl::KissFrame> whole = ReadAll(stream, stream.size() + 1, damagedWhole);
    const std::vector<vtl::KissFrame> inPieces = ReadAll(stream, piece, damagedInPieces);
    if (whole != inPieces || damagedWhole != damagedInPieces) __builtin_trap();
    for (const vtl::KissFrame& frame : whole) {
        if (frame.port < 0 || frame.port > 15 || frame.command < 0 || frame.command > 15)
            __builtin_trap();
        if (frame.data.size() > vtl::KissDecoder::MaxFrameSize) __builtin_trap();
        vtl::KissDecoder again;
        const std::vector<vtl::KissFrame> back = again.Feed(vtl::EncodeKissFrame(frame));
        if (back.size() != 1 || back[0] != frame || again.Damaged() != 0) __builtin_trap();
    }
    return 0;
}
