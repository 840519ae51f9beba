// The tests a setting's text must pass, whether it is typed in the set-up dialog or read back
// from a hand-edited Q7WX.CFG: a value the dialog would refuse must not go on the air either.
#pragma once

#include <string>

namespace vtl {

// "DDmm.ddN" / "DDDmm.ddW": digits, the point, minutes below 60, within the globe, and the
// hemisphere letter in upper case.
bool IsLatitudeText(const std::string& text);
bool IsLongitudeText(const std::string& text);

// A signed decimal number: "-12", "+5", "1.5", ".5".
bool IsNumberText(const std::string& text);

}  // namespace vtl
