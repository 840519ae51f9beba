// The AGW reader on any byte stream, cut into pieces by the first byte: the frames do not
// depend on how the stream arrives, and every frame read comes back the same from its encoding.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/PiecedStream.h"
#include "tnc/AgwFrame.h"

namespace {

std::vector<vtl::AgwFrame> ReadAll(std::string_view stream, std::size_t piece, bool& broken) {
    vtl::AgwReader reader;
    std::vector<vtl::AgwFrame> frames = ReadInPieces(reader, stream, piece);
    broken = reader.Broken();
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = data[0] % 64 + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    bool brokenWhole = false, brokenInPieces = false;
    const std::vector<vtl::AgwFrame> whole = ReadAll(stream, stream.size() + 1, brokenWhole);
    const std::vector<vtl::AgwFrame> inPieces = ReadAll(stream, piece, brokenInPieces);
    if (whole != inPieces || brokenWhole != brokenInPieces) __builtin_trap();
    for (const vtl::AgwFrame& frame : whole) {
        if (frame.data.size() > vtl::AgwMaxDataLength) __builtin_trap();
        vtl::AgwReader again;
        const std::vector<vtl::AgwFrame> back = again.Feed(vtl::EncodeAgwFrame(frame));
        if (back.size() != 1 || back[0] != frame || again.Broken()) __builtin_trap();
    }
    return 0;
}
