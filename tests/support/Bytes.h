// Bytes built from numbers, and shown as numbers so that a failing comparison prints readable
// values.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace vtl::test {

inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(static_cast<unsigned char>(v)));
    return bytes;
}

inline std::vector<int> Ints(const std::string& bytes) {
    std::vector<int> values;
    for (char c : bytes) values.push_back(static_cast<unsigned char>(c));
    return values;
}

}  // namespace vtl::test
