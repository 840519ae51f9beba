// The line a heard report prints in rows 15-22, through the cursor the update lines share.
#pragma once

#include <string>

#include "aprs/WxReport.h"

namespace vtl {

struct Program;

void ShowHeardWxReport(Program& program, const std::string& call, const WxReport& report);

}  // namespace vtl
