// One line of rtl_433's JSON output read into its fields. rtl_433 prints a flat object of
// strings, numbers and the odd true/false/null; that subset is all this reads. Anything else
// (a line that is no object, a nested object or array, a control character, a number that is
// not one) refuses the whole line: nothing of it is taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vtl {

struct JsonScalar {
    enum class Kind { String, Number, Bool, Null };
    Kind kind = Kind::Null;
    std::string text;   // a string's value, a number as printed
    double number = 0;  // a number's value; a bool's 1 or 0
};

struct JsonObject {
    std::vector<std::pair<std::string, JsonScalar>> fields;  // in the line's order
    // The first field of that name; nullptr when the line has none.
    const JsonScalar* Find(std::string_view name) const;
};

struct JsonLineResult {
    std::optional<JsonObject> object;
    std::string refusal;  // why the line was refused, for the counts and the log
};

// The object of one line (without its line end). Leading text before the first '{' is
// allowed when `afterHeader` (a syslog datagram's header).
JsonLineResult ParseJsonLine(std::string_view line, bool afterHeader = false);

}  // namespace vtl
