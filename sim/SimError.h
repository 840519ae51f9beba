// What the simulators throw for a bad option, fixed value or traffic script. They are devices
// of their own, outside the program, so they carry no program error codes.
#pragma once

#include <stdexcept>
#include <string>

namespace vtl {

class SimError : public std::runtime_error {
public:
    explicit SimError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vtl
