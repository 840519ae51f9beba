// A platform that is only a terminal: scripted answer lines in, everything written kept.
// A clear shows in the output as a form feed, so tests see where the screen was wiped.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vtl::test {

class FakeConsole : public Platform {
public:
    FakeConsole() = default;
    explicit FakeConsole(std::vector<std::string> answers)
        : answers_(answers.begin(), answers.end()) {}

    // Once the script is used up the terminal behaves as closed: every line is empty.
    std::string ConsoleReadLine() override {
        ++reads;
        if (answers_.empty()) {
            ended_ = closes_;
            return "";
        }
        std::string line = answers_.front();
        answers_.pop_front();
        return line;
    }
    void ConsoleWrite(const std::string& text) override { output += text; }
    void ConsoleClear() override {
        ++clears;
        output += '\f';
    }
    std::size_t AnswersLeft() const { return answers_.size(); }
    // After the script: a terminal whose input has ended (else one that answers empty lines).
    void EndsAfterScript() { closes_ = true; }
    bool ConsoleInputEnded() override { return ended_; }

    WallTime RealNow() override { return {}; }
    double MonotonicSeconds() override { return 0; }
    void WaitUntil(double) override { Unexpected("WaitUntil"); }
    void SetTickHook(int, std::function<void()>) override {}
    std::string PollKey() override { return ""; }
    std::unique_ptr<SerialPort> OpenSerial(const std::string&, long, int) override {
        Unexpected("OpenSerial");
    }
    std::unique_ptr<NetConnection> ConnectTcp(const std::string&, int) override {
        Unexpected("ConnectTcp");
    }
    CellGrid& Cells() override { return cells_; }
    void SetCursorShape(int, int, bool) override {}
    void Refresh() override {}
    void Bell() override {}
    void RunShell() override { Unexpected("RunShell"); }
    void RestoreTerminal() override {}
    bool TerminationRequested() override { return false; }

    std::string output;
    int clears = 0;
    int reads = 0;

private:
    bool closes_ = false;
    bool ended_ = false;
    [[noreturn]] static void Unexpected(const char* what) {
        throw std::logic_error(std::string("the set-up does not use ") + what);
    }

    std::deque<std::string> answers_;
    CellGrid cells_{};
};

}  // namespace vtl::test
