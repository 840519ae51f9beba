// A connected station's command lines handed to the interpreter, on the simulated platform: a
// TNC on COM1 that records every byte, a station directory with WX.LOG, fixed weather, the
// monitor window as the TNC line handler leaves it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aprs/TncLineValue.h"
#include "program/Program.h"
#include "program/TransmitQueue.h"
#include "platform/ScriptedDevice.h"
#include "program/Program.h"
#include "records/RecordsRig.h"
#include "support/StationSamples.h"
#include "wxnode/CommandInterpreter.h"

namespace vtl::test {

using Lines = std::vector<std::string>;

class WxNodeFixture : public ::testing::Test {
protected:
    WxNodeFixture()
        : rig(WinterAfternoon(), WinterAfternoonRecord()) {
        rig.sim.AttachDevice("COM1", tnc);
        program.tncPort = rig.sim.OpenSerial("COM1", 9600, 8192);
        program.StationConnected = 1;
        program.ConnectLog[1] = "N0CALL-3 [06/12/97 10:15:02]\r";
        program.AccessCount = 5;
        program.LastAccessTime = "10:15:02";
        program.StartStamp = "12-21-1996   13:45:00";
        PutWinterAfternoonWeather(program);
        program.screen.SetTextWindow(1, 12);
        program.screen.MoveCursor(5, 7);
    }

    // The replies to one line as the TNC line handler passes it (with its CR), each line
    // without its CR.
    Lines Command(const std::string& line) {
        std::size_t before = tnc->Received().size();
        InterpretCommandLine(program, ParseTncLine(line + "\r"));
        program.transmit.Finish(600);
        Lines lines;
        std::string current;
        for (char c : tnc->Received().substr(before)) {
            if (c == '\r') {
                lines.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        if (!current.empty()) lines.push_back(current);
        return lines;
    }

    RecordsRig rig;
    Program& program = rig.program;
    std::shared_ptr<ScriptedDevice> tnc = std::make_shared<ScriptedDevice>();
};

}  // namespace vtl::test
