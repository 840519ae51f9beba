// Plain output of items: texts unchanged, numbers as their value text and a blank, tab items,
// print zones of 14 columns, and a line end unless the list ends with a joiner. The same rules
// serve the screen (line end = next row), disk files (CR LF) and serial ports (CR).
#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>

#include "util/Numbers.h"

namespace vtl {

struct Tab {
    int column;
};
struct Zone {};

class Item {
public:
    enum class Kind { Text, Tab, Zone };
    Item(const std::string& text) : kind_(Kind::Text), text_(text) {}
    Item(const char* text) : kind_(Kind::Text), text_(text) {}
    template <std::integral T>
    Item(T value) : kind_(Kind::Text), text_(NumberText(value) + " ") {}
    Item(float value) : kind_(Kind::Text), text_(NumberText(value) + " ") {}
    Item(double value) : kind_(Kind::Text), text_(NumberText(value) + " ") {}
    Item(Tab tab) : kind_(Kind::Tab), column_(tab.column) {}
    Item(Zone) : kind_(Kind::Zone) {}

    Kind GetKind() const { return kind_; }
    const std::string& Text() const { return text_; }
    int Column() const { return column_; }

private:
    Kind kind_;
    std::string text_;
    int column_ = 0;
};

// Where plain output goes. Column() is the 1-based column the next character lands in.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void PutText(const std::string& text) = 0;
    virtual void EndLine() = 0;
    virtual int Column() const = 0;
};

enum class LineEnd { End, Join };

void PrintItems(TextSink& sink, std::initializer_list<Item> items, LineEnd end = LineEnd::End);

// A sink over any writer, for files ("\r\n") and serial ports ("\r"); it counts columns itself.
class WriterSink : public TextSink {
public:
    WriterSink(std::function<void(const std::string&)> write, std::string lineEnd)
        : write_(std::move(write)), lineEnd_(std::move(lineEnd)) {}
    void PutText(const std::string& text) override;
    void EndLine() override;
    int Column() const override { return column_; }

private:
    std::function<void(const std::string&)> write_;
    std::string lineEnd_;
    int column_ = 1;
};

}  // namespace vtl
