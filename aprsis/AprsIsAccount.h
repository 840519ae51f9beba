// What the operator and remote stations learn of the uploads: the mark on the status row, one
// "//STATUS" line, one WX.ERR line per kind of failure, and notes in the weather area.
#pragma once

#include <string>

#include "program/AprsIsData.h"

namespace vtl {

struct Program;

void RecordAprsIsUpload(Program& program);
// `detail` says more for WX.ERR (the system's words); it never holds the passcode.
void RecordAprsIsFailure(Program& program, AprsIsFailure failure, const std::string& detail = {});

// A few words for the failure, as "//STATUS" and WX.ERR show it.
std::string AprsIsFailureName(AprsIsFailure failure);
// "APRS-IS 3 sent, last 12-21-1996 13:45:00; 1 failed, last refused 12-21-1996 13:50:00".
std::string AprsIsStatusLine(const Program& program);

// A line in the weather area (rows 15-22), where the update lines go.
void ShowAprsIsNote(Program& program, const std::string& text);

}  // namespace vtl
