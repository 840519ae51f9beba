// A program on the simulated platform with a TNC on COM1 whose every received byte is logged
// with its time, a station directory of its own, and an update that is not yet due.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Program.h"
#include "platform/ScriptedDevice.h"
#include "platform/SimPlatform.h"
#include "util/DateTimeText.h"

namespace vtl::test {

class AprsFixture : public ::testing::Test {
protected:
    AprsFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vtl-aprs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        directory = pattern;
        program.paths.stationDir = directory;
        sim.AttachDevice("COM1", tnc);
        program.tncPort = sim.OpenSerial("COM1", 9600, 8192);
        SetClock(2000, 3, 21, 15, 30, 12);
        UpdateDueIn(300);
    }
    ~AprsFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    void SetClock(int year, int month, int day, int hour, int minute, int second) {
        program.clock.SetDate({year, month, day});
        program.clock.SetTime({hour, minute, second});
        program.CurrentDate = DateText(program.clock.Now());
    }
    // The schedule as the main loop leaves it after an update.
    void UpdateDueIn(int seconds) {
        program.UpdateBase = static_cast<long>(program.clock.Now().SecondsSinceMidnight());
        program.UpdateDelay = seconds;
        program.updateDueMonotonic = sim.Elapsed() + seconds;
    }
    void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream out(program.paths.File(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // What reached the TNC, as one text.
    const std::string& Sent() const { return tnc->Received(); }
    // The lines that reached the TNC, each without its CR.
    std::vector<std::string> SentLines() const {
        std::vector<std::string> lines;
        std::string line;
        for (char c : Sent()) {
            if (c == '\r') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
    std::string Row(int row) const { return sim.ScreenRow(row); }

    SimPlatform sim;
    Program program{sim};
    std::shared_ptr<ScriptedDevice> tnc = std::make_shared<ScriptedDevice>();
    std::filesystem::path directory;
};

}  // namespace vtl::test
