// The weather reports a connected station asks for: current weather ("//WX"), yesterday
// ("//YES") and the long-term records ("//LONG"). Each returns its lines without line ends;
// sending them is the caller's job.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "util/Output.h"

namespace vtl {

struct Program;

// Reads YTD.DAT again and takes today's rain afresh from the station record.
std::vector<std::string> ReportCurrentWeather(Program& program);
std::vector<std::string> ReportYesterday(Program& program);
// Lays LONG.VTL over the long-term records first; the merged values stay.
std::vector<std::string> ReportLongTerm(Program& program);

// Items as plain output makes them, for one line of a report or reply (no line end).
std::string ItemsText(std::initializer_list<Item> items);

// A compass point shorter than three characters gets a blank on each side.
void PadDirection(std::string& direction);

}  // namespace vtl
