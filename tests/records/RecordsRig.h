// A program on the simulated platform for the weather-file tests: a fresh station directory, the
// log named WX.LOG, a station record in hand and a station on COM2 sending the same weather, at a
// chosen local time (UTC).
#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "StationRecordText.h"
#include "core/Program.h"
#include "platform/SimDevice.h"
#include "platform/SimPlatform.h"

namespace vtl::records_test {

inline WallTime Utc(int year, int month, int day, int hour, int minute, int second) {
    setenv("TZ", "UTC0", 1);
    tzset();
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return {static_cast<std::int64_t>(timegm(&tm)), 0};
}

// Once started, sends one record line every 1.9 s (silent before, so that long waits of a test do
// not overflow the port).
class StationFeed : public SimDevice {
public:
    explicit StationFeed(std::string wireLine) : line_(std::move(wireLine)) {}
    void Start(double now) { next_ = now + 0.5; }
    double NextOutputTime() override { return next_; }
    std::string TakeOutput(double now) override {
        std::string out;
        while (next_ <= now) {
            out += line_;
            next_ += 1.9;
        }
        return out;
    }
    void Receive(std::string_view, double) override {}
    void SetLine(std::string wireLine) { line_ = std::move(wireLine); }

private:
    std::string line_;
    double next_ = Forever;
};

class TempStationDir {
public:
    TempStationDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vtl-records-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempStationDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempStationDir(const TempStationDir&) = delete;
    TempStationDir& operator=(const TempStationDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& contents) const {
        std::ofstream(File(name), std::ios::binary) << contents;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
    void Remove(const std::string& name) const { std::filesystem::remove(File(name)); }

private:
    std::string path_;
};

struct RecordsRig {
    explicit RecordsRig(WallTime start, const std::string& record = StationRecordText())
        : sim(start), feed(std::make_shared<StationFeed>(record.substr(1) + "\r\n")) {
        program.paths.stationDir = dir.Path();
        program.config.LogFileName = "WX.LOG";
        program.config.KphDisplay = "N";
        program.CurrentDate = DateText(program.clock.Now());
        program.StationRecord = record;
        program.RecordLength = static_cast<int>(record.size());
        program.screen.SetTextWindow(15, 22);
        sim.AttachDevice("COM2", feed);
        program.stationPort = sim.OpenSerial("COM2", 2400, 16382);
    }

    // Lets simulated time pass (the station's output waits in the port meanwhile).
    void Advance(double seconds) { sim.Advance(seconds); }
    // Moves to the given time of the day in progress, or of the next one when it has passed.
    void AdvanceTo(int hour, int minute, int second) {
        double now = program.clock.Now().SecondsSinceMidnight();
        double target = hour * 3600.0 + minute * 60 + second;
        Advance(target > now ? target - now : target + 86400 - now);
    }
    std::string Now() const {
        LocalTime t = program.clock.Now();
        return DateText(t) + " " + TimeText(t);
    }
    void SetRecord(const std::string& record) {
        program.StationRecord = record;
        feed->SetLine(record.substr(1) + "\r\n");
    }

    TempStationDir dir;
    SimPlatform sim;
    std::shared_ptr<StationFeed> feed;
    Program program{sim};
};

}  // namespace vtl::records_test
