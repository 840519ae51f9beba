// Reading the options of a simulator executable, one after the other, with the value that
// follows an option checked as it is taken. Raises SimError for anything it cannot read.
#pragma once

#include <string>
#include <vector>

namespace vtl {

class SimArguments {
public:
    explicit SimArguments(std::vector<std::string> args) : args_(std::move(args)) {}

    bool More() const { return next_ < args_.size(); }
    const std::string& Take() { return args_[next_++]; }

    // The value after option `option`.
    std::string Text(const std::string& option);
    double Real(const std::string& option, double low, double high);
    long Whole(const std::string& option, long low, long high);

private:
    std::vector<std::string> args_;
    std::size_t next_ = 0;
};

}  // namespace vtl
