// Whole files by path, byte for byte: what a test puts in place and what it finds afterwards.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace vtl::test {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Empty when the file is missing.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vtl::test
