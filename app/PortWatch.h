// Serial devices that go away and come back (USB adapters do): the status row marks a port that
// is gone ("WX DOWN", "TNC DOWN") until it is back, and WX.ERR gets a line for the return (the
// loss is its error 57 record). The ports themselves open their paths again (PosixSerialPort).
#pragma once

namespace vtl {

struct Program;

// Every pass: notices a change of either port since the last look.
void WatchPorts(Program& program);

}  // namespace vtl
