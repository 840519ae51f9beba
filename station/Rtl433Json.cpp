/*
 * Parses one line of text into a list of named scalars, or into a reason for refusing it.
 * ParseJsonLine drops a leading header if asked and hands the rest to a FlatJsonReader, which
 * walks the text once with a single position, `at_`, that its Take, Skip and Read helpers move
 * forward. A helper that fails records its reason in `why_` and returns false, and Read turns that
 * into the refusal. A reader serves for one line, since neither the position nor the reason is
 * reset.
 */
#include "station/Rtl433Json.h"

#include <charconv>
#include <cmath>

namespace vtl {

namespace {

// A recursive descent over the flat subset; every failure names its reason.
class FlatJsonReader {
public:
    explicit FlatJsonReader(std::string_view text) : text_(text) {}

    JsonLineResult Read() {
        JsonLineResult result;
        JsonObject object;
        SkipSpace();
        if (!Take('{')) return Refuse("not a JSON object");
        SkipSpace();
        // An empty object is accepted and gives no fields.
        if (!Take('}')) {
            for (;;) {
                SkipSpace();
                std::string name;
                // ReadString leaves no reason when the opening quote is missing, hence the
                // fallback text. A trailing comma ends here too, because a name must follow it.
                if (!ReadString(name)) return Refuse(why_.empty() ? "field name expected" : why_);
                SkipSpace();
                if (!Take(':')) return Refuse("':' expected");
                SkipSpace();
                JsonScalar value;
                if (!ReadScalar(value)) return Refuse(why_);
                // Repeated names are all kept; Find returns the first of them.
                object.fields.emplace_back(std::move(name), std::move(value));
                SkipSpace();
                if (Take(',')) continue;
                if (Take('}')) break;
                return Refuse("',' or '}' expected");
            }
        }
        SkipSpace();
        if (at_ != text_.size()) return Refuse("text after the object");
        // Set only once the whole line has been read, so a refusal never carries part of an
        // object.
        result.object = std::move(object);
        return result;
    }

private:
    JsonLineResult Refuse(const std::string& why) {
        JsonLineResult result;
        result.refusal = why;
        return result;
    }
    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    bool Take(char c) {
        if (AtEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    void SkipSpace() {
        while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
    }
    // What follows the word is not looked at here: "trueish" is taken as true, and Read then
    // refuses the line because no comma or brace follows.
    bool TakeWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    static int HexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool ReadString(std::string& out) {
        if (!Take('"')) return false;
        while (!AtEnd()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // The cast matters where char is signed: bytes from 0x80 up would be negative and
            // count as control characters, refusing UTF-8 text.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing to escape and falls through to the
            // unterminated string.
            if (AtEnd()) break;
            const char e = text_[at_++];
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                // Escaped control characters become a space, so a value stays on one line.
                case 'b': case 'f': case 'n': case 'r': case 't': out += ' '; break;
                case 'u': {
                    int code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = AtEnd() ? -1 : HexValue(text_[at_++]);
                        if (digit < 0) return Fail("bad \\u escape");
                        // Builds the code from the highest digit down: 0041 gives 0, 0, 4, then 4
                        // * 16 + 1 = 65, the letter A.
                        code = code * 16 + digit;
                    }
                    // Only printable ASCII goes on: nothing from the air becomes a control.
                    out += code >= 0x20 && code < 0x7f ? static_cast<char>(code) : '?';
                    break;
                }
                default: return Fail("bad escape in a string");
            }
        }
        return Fail("unterminated string");
    }

    // Checks the shape by hand and only then converts. Digits are required before the point, after
    // it and in an exponent, so ".5", "5." and "1e" are refused, while leading zeros pass.
    bool ReadNumber(JsonScalar& value) {
        const std::size_t start = at_;
        Take('-');
        auto digits = [&] {
            const std::size_t from = at_;
            while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ > from;
        };
        if (!digits()) return Fail("a number that is not a number");
        if (Take('.') && !digits()) return Fail("a number that is not a number");
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (!Take('+')) Take('-');
            if (!digits()) return Fail("a number that is not a number");
        }
        value.kind = JsonScalar::Kind::Number;
        value.text = std::string(text_.substr(start, at_ - start));
        const char* first = value.text.data();
        // from_chars ignores the locale, so the point is always the decimal sign. It must use up
        // the whole text, and a number too large for a double, such as 1e999, is refused.
        const auto [end, error] = std::from_chars(first, first + value.text.size(), value.number);
        if (error != std::errc() || end != first + value.text.size() || !std::isfinite(value.number))
            return Fail("a number out of range");
        return true;
    }

    bool ReadScalar(JsonScalar& value) {
        const char c = Peek();
        if (c == '"') {
            value.kind = JsonScalar::Kind::String;
            return ReadString(value.text) || Fail(why_);
        }
        if (c == '{' || c == '[') return Fail("nested object or array");
        if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber(value);
        const bool isTrue = TakeWord("true");
        if (isTrue || TakeWord("false")) {
            value.kind = JsonScalar::Kind::Bool;
            value.number = isTrue ? 1 : 0;
            return true;
        }
        // The value's kind is already Null by default, so nothing needs setting.
        if (TakeWord("null")) return true;
        return Fail(AtEnd() ? "line ends inside the object" : "a value that is not one");
    }

    // The first reason is kept, being the one nearest the cause. Returning false lets a caller
    // fail and leave in one statement.
    bool Fail(const std::string& why) {
        if (why_.empty()) why_ = why;
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string why_;
};

}  // namespace

// The pointer leads into `fields`, so it holds only while the object lives and its fields are not
// changed.
const JsonScalar* JsonObject::Find(std::string_view name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return &value;
    return nullptr;
}

JsonLineResult ParseJsonLine(std::string_view line, bool afterHeader) {
    if (afterHeader) {
        const std::size_t brace = line.find('{');
        if (brace == std::string_view::npos) return {std::nullopt, "not a JSON object"};
        // Moves only the start of the view; the caller's text is not copied and must last through
        // the call.
        line.remove_prefix(brace);
    }
    return FlatJsonReader(line).Read();
}

}  // namespace vtl
