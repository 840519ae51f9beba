// A platform for screen tests: a plain cell grid, a tick hook the test fires by hand and a
// wall clock the test sets. Everything else does nothing.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace vtl::test {

class FakePlatform : public Platform {
public:
    FakePlatform() { cells_.fill(Cell{}); }

    // Local wall time of a day in January 2024 (no daylight-saving change nearby).
    void SetLocalTime(int hour, int minute, int second) {
        std::tm tm{};
        tm.tm_year = 124;
        tm.tm_mon = 0;
        tm.tm_mday = 15;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        now_ = WallTime{static_cast<std::int64_t>(std::mktime(&tm)), 0};
    }
    void SetRealNow(WallTime now) { now_ = now; }

    void FireTick() {
        if (hook_) hook_();
    }
    bool HasTickHook() const { return static_cast<bool>(hook_); }
    int TickInterval() const { return interval_; }
    int SetTickHookCalls() const { return setHookCalls_; }

    WallTime RealNow() override { return now_; }
    double MonotonicSeconds() override { return 0.0; }
    void WaitUntil(double) override {}
    void SetTickHook(int intervalTicks, std::function<void()> hook) override {
        ++setHookCalls_;
        interval_ = intervalTicks;
        hook_ = std::move(hook);
    }
    std::string PollKey() override { return ""; }
    std::unique_ptr<SerialPort> OpenSerial(const std::string&, long, int) override {
        return nullptr;
    }
    std::unique_ptr<NetConnection> ConnectTcp(const std::string&, int) override {
        return nullptr;
    }
    CellGrid& Cells() override { return cells_; }
    const CellGrid& Cells() const { return cells_; }
    void SetCursorShape(int, int, bool) override {}
    void Refresh() override {}
    void Bell() override {}
    void RunShell() override {}
    void ConsoleWrite(const std::string&) override {}
    std::string ConsoleReadLine() override { return ""; }
    void ConsoleClear() override {}
    void RestoreTerminal() override {}
    bool TerminationRequested() override { return false; }

private:
    CellGrid cells_{};
    WallTime now_{};
    std::function<void()> hook_;
    int interval_ = 0;
    int setHookCalls_ = 0;
};

}  // namespace vtl::test
