/*
 * Checks option values as they are taken from the argument list; Real and Whole fetch theirs
 * through Text, so a missing value raises the same error everywhere.
 */
#include "sim/SimArguments.h"

#include <cstdlib>

#include "sim/SimError.h"

namespace vtl {

std::string SimArguments::Text(const std::string& option) {
    if (!More()) throw SimError(option + " needs a value");
    return Take();
}

double SimArguments::Real(const std::string& option, double low, double high) {
    std::string text = Text(option);
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Text left over, as in "12x", is refused. The range test is negated so that "nan", which
    // strtod accepts, fails too.
    if (text.empty() || *end != '\0' || !(value >= low && value <= high)) {
        throw SimError(option + " " + text + ": give a number from " + std::to_string(low) +
                       " to " + std::to_string(high));
    }
    return value;
}

long SimArguments::Whole(const std::string& option, long low, long high) {
    std::string text = Text(option);
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // On overflow strtol returns the nearest long, which the range test refuses when the limits
    // are narrower.
    if (text.empty() || *end != '\0' || value < low || value > high) {
        throw SimError(option + " " + text + ": give a whole number from " + std::to_string(low) +
                       " to " + std::to_string(high));
    }
    return value;
}

}  // namespace vtl
