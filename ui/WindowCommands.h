// The command keys that open the list, record and viewer windows. Each runs the whole bracket
// of its window: clock, save, content, restore, bars. They are meant for the command tables.
#pragma once

namespace vtl {

struct Program;

void CommandEveryUpdate(Program& program);   // Alt+E
void CommandYesterday(Program& program);     // Alt+Y
void CommandLongTerm(Program& program);      // Alt+L
void CommandTrafficCount(Program& program);  // Alt+R
void CommandHelp(Program& program);          // Alt+H
void CommandAllBeacons(Program& program);    // Alt+A
void CommandViewer(Program& program);        // Alt+V: asks for a file name
void CommandReadMessages(Program& program);  // Alt+M: MSG.VTL

}  // namespace vtl
