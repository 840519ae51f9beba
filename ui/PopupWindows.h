// The pop-up windows of the command keys: lists, the yesterday and long-term windows and the
// file viewer. Each runs inside the window bracket its key opens (see program/Windows.h).
#pragma once

namespace vtl {

struct Program;

void UpdateHistoryWindow(Program& program);     // Alt+E
void TrafficWindow(Program& program);           // Alt+R
void HelpWindow(Program& program);              // Alt+H
void ReceivedBeaconsWindow(Program& program);   // Alt+A
void ShowYesterdayWindow(Program& program);     // Alt+Y
void ShowLongTermWindow(Program& program);      // Alt+L
void FileViewer(Program& program);              // Alt+V, Alt+M

}  // namespace vtl
