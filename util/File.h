// Files as the program uses them: opened, written and closed in place, every failure raised
// as an error code. Names are full paths (the station directory is joined by the caller).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "util/FileText.h"
#include "util/Output.h"

namespace vtl {

class File : public TextSink {
public:
    enum class Mode { Read, Write, Append, ReadWrite };

    File() = default;
    File(const std::string& path, Mode mode);  // opens or raises
    ~File() override;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    void Open(const std::string& path, Mode mode);
    void Close();
    bool IsOpen() const { return fp_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Whole write in one call, so that a record never reaches the disk in pieces.
    void Write(std::string_view bytes);
    void Flush();
    // Flushed and on the disk (fsync).
    void Sync();

    int ReadChar();            // -1 at the end
    int PeekChar();            // -1 at the end
    bool AtEnd();
    std::string ReadAll();
    long Size();

    // TextSink: CR LF line ends.
    void PutText(const std::string& text) override;
    void EndLine() override;
    int Column() const override { return column_; }

private:
    void RequireReadable();
    void RequireWritable();
    [[noreturn]] void Fail(const char* operation);

    std::FILE* fp_ = nullptr;
    std::string path_;
    Mode mode_ = Mode::Read;
    int column_ = 1;
};

// One record line: texts in double quotes, numbers as value text without the leading blank,
// separated by commas, ended by CR LF. A text's control characters become stand-ins: record
// files hold what came from the air, and a CR inside quotes would end the record early.
class RecordItem {
public:
    RecordItem(const std::string& text) : text_("\"" + FileText(text) + "\"") {}
    RecordItem(const char* text) : text_("\"" + FileText(text) + "\"") {}
    template <std::integral T>
    RecordItem(T value) : text_(Unsigned(NumberText(value))) {}
    RecordItem(float value) : text_(Unsigned(NumberText(value))) {}
    RecordItem(double value) : text_(Unsigned(NumberText(value))) {}
    const std::string& Text() const { return text_; }

private:
    static std::string Unsigned(const std::string& valueText) {
        return valueText.starts_with(' ') ? valueText.substr(1) : valueText;
    }
    std::string text_;
};

std::string RecordLine(std::initializer_list<RecordItem> items);  // with CR LF
void WriteRecord(File& file, std::initializer_list<RecordItem> items);

// Next field of a record file, crossing line ends; raises 62 when nothing is left. Blanks in
// front are skipped (line ends are not: an empty line is an empty field).
std::string ReadTextField(File& file);
double ReadNumberField(File& file);
// A numeric field stored into a 16-bit integer: rounded (halves to even), kept in range.
int ReadIntegerField(File& file);
// Skips blanks and line ends; true when nothing else is left (no further record).
bool OnlyLineEndsLeft(File& file);

// Up to the next CR (consumed); an LF right after it is consumed too. A lone LF also ends a
// line, for files edited on this system. A last line without a line end is returned; raises
// 62 when nothing is left.
std::string ReadLine(File& file);

// Writes a whole file through a temporary file and a rename, so a crash never leaves half.
void ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace vtl
