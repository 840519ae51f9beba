/*
 * Execute splits a line into a command word and an argument, finds the word in the `Commands`
 * table and lets the entry's kind decide what follows. Converse, disconnect and clock commands
 * only return an action for the caller to carry out; parameter commands read or change
 * `settings_`, which the constructor fills from the same table. Values are checked and normalised
 * before they are stored, so readers such as On and UnprotoCalls can rely on their form.
 */
#include "tnc/TncCommandInterpreter.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "tnc/Ax25Address.h"
#include "tnc/Ax25Frame.h"

namespace vtl {

namespace {

// The kind also sets how strictly a value is checked: Callsign and Path must parse as call signs,
// Call is only put in capitals, and Text is kept as typed.
enum class Kind { Converse, Disconnect, Daytime, Flag, Number, Call, Callsign, Path, Text, Restart };

struct Command {
    const char* name;
    // Lengths and table order together settle ambiguous words: "M" is MONITOR because the other M
    // commands need two letters or more, and "MCO" is MCON because MCOM needs all four.
    std::size_t shortest;
    Kind kind;
    const char* initial;  // parameters only
};

// Tried in order; the first whose name starts with the typed word (at least `shortest`
// letters of it) is taken.
constexpr Command Commands[] = {
    {"K", 1, Kind::Converse, nullptr},
    {"CONVERSE", 4, Kind::Converse, nullptr},
    {"CONOK", 4, Kind::Flag, "ON"},
    {"CONMODE", 4, Kind::Call, "CONVERS"},
    {"DISCONNECT", 1, Kind::Disconnect, nullptr},
    {"DAYTIME", 2, Kind::Daytime, nullptr},
    {"DIGIPEAT", 3, Kind::Flag, "ON"},
    {"UNPROTO", 1, Kind::Path, "CQ"},
    {"MONITOR", 1, Kind::Flag, "ON"},
    {"MYCALL", 2, Kind::Callsign, nullptr},
    {"MYALIAS", 3, Kind::Call, ""},
    {"MALL", 2, Kind::Flag, "ON"},
    {"MCON", 2, Kind::Flag, "OFF"},
    {"MCOM", 4, Kind::Flag, "OFF"},
    {"MRPT", 2, Kind::Flag, "ON"},
    {"ECHO", 1, Kind::Flag, "OFF"},
    {"AUTOLF", 2, Kind::Flag, "OFF"},
    {"BEACON", 1, Kind::Call, "EVERY 0"},
    {"BTEXT", 2, Kind::Text, ""},
    {"CTEXT", 2, Kind::Text, ""},
    {"HEADERLN", 1, Kind::Flag, "OFF"},
    {"NEWMODE", 2, Kind::Flag, "OFF"},
    {"PACLEN", 1, Kind::Number, "128"},
    {"TXDELAY", 2, Kind::Number, "30"},
    {"FRACK", 2, Kind::Number, "3"},
    {"RETRY", 2, Kind::Number, "10"},
    {"MAXFRAME", 3, Kind::Number, "4"},
    {"FLOW", 2, Kind::Flag, "ON"},
    {"XFLOW", 1, Kind::Flag, "ON"},
    {"LFADD", 2, Kind::Flag, "OFF"},
    {"RESTART", 3, Kind::Restart, nullptr},
};

std::string Upper(std::string text) {
    for (char& c : text) {
        // Only a-z change, whatever the locale; other bytes pass untouched.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // A character that is not blank was found above, so the search from the end cannot fail.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const Command* FindCommand(const std::string& word) {
    for (const Command& c : Commands) {
        std::string name = c.name;
        // `word` must already be in capitals. "CONV" finds CONVERSE, while "CON" finds nothing,
        // since CONVERSE, CONOK and CONMODE each need four letters.
        if (word.size() >= c.shortest && word.size() <= name.size() &&
            name.compare(0, word.size(), word) == 0) {
            return &c;
        }
    }
    return nullptr;
}

// "APRS VIA WIDE,RELAY", "APRS V WIDE RELAY" or "APRS,WIDE": destination, then digipeaters.
std::vector<std::string> PathCalls(const std::string& text) {
    std::istringstream words(Upper(text));
    std::vector<std::string> calls;
    std::string word;
    while (words >> word) {
        // VIA is skipped only as a word of its own; inside a comma list it counts as a call.
        if (word == "VIA" || word == "V") continue;
        // Splitting at blanks after the replacement means doubled commas give no empty calls:
        // "WIDE,,RELAY" is two calls.
        std::replace(word.begin(), word.end(), ',', ' ');
        std::istringstream parts(word);
        std::string call;
        while (parts >> call) calls.push_back(call);
    }
    return calls;
}

bool NormaliseValue(Kind kind, std::string& value) {
    if (kind == Kind::Flag) {
        value = Upper(value);
        // The spellings are reduced to ON and OFF because On compares with exactly "ON".
        if (value == "ON" || value == "YES" || value == "Y") value = "ON";
        else if (value == "OFF" || value == "NO" || value == "N") value = "OFF";
        else return false;
    } else if (kind == Kind::Number) {
        // Any run of digits is accepted and kept as text; no range is checked.
        if (!AllDigits(value)) return false;
    } else if (kind == Kind::Call) {
        value = Upper(value);
    } else if (kind == Kind::Callsign) {
        value = Upper(value);
        if (!ParseAx25Address(value)) return false;
    } else if (kind == Kind::Path) {
        value = Upper(value);
        const std::vector<std::string> calls = PathCalls(value);
        // One destination plus the digipeaters. The calls are only checked here: the value stays
        // as typed, in capitals and with its VIA, and UnprotoCalls splits it again on each use.
        if (calls.empty() || calls.size() > 1 + MaxDigipeaters) return false;
        for (const std::string& call : calls) {
            if (!ParseAx25Address(call)) return false;
        }
    }
    return true;
}

}  // namespace

TncCommandInterpreter::TncCommandInterpreter(const std::string& myCall) {
    for (const Command& c : Commands) {
        if (c.kind == Kind::Flag || c.kind == Kind::Number || c.kind == Kind::Call ||
            c.kind == Kind::Callsign || c.kind == Kind::Path || c.kind == Kind::Text) {
            // Of the parameter kinds only MYCALL has no initial value, so it takes the caller's
            // call, in capitals but not checked.
            settings_.push_back({c.name, c.initial != nullptr ? c.initial : Upper(myCall)});
        }
    }
}

const std::string& TncCommandInterpreter::Parameter(const std::string& name) const {
    // An unknown name needs an object that outlives the call, since a reference is returned. It
    // reads as empty, so On is false for it.
    static const std::string none;
    for (const auto& p : settings_) {
        if (p.name == name) return p.value;
    }
    return none;
}

TncCommandResult TncCommandInterpreter::Execute(const std::string& line) {
    TncCommandResult result;
    std::string text = Trim(line);
    if (text.empty()) return result;
    std::size_t blank = text.find_first_of(" \t");
    // With no blank in the line, `blank` is npos and substr takes the whole text as the word.
    std::string word = Upper(text.substr(0, blank));
    std::string argument = blank == std::string::npos ? std::string{} : Trim(text.substr(blank));

    const Command* command = FindCommand(word);
    if (command == nullptr) {
        result.replies.push_back("?EH");
        return result;
    }
    switch (command->kind) {
    case Kind::Converse:
        result.action = TncAction::Converse;
        return result;
    case Kind::Disconnect:
        result.action = TncAction::Disconnect;
        return result;
    // RESTART is accepted without a reply or an action, and the settings keep their values.
    case Kind::Restart:
        return result;
    case Kind::Daytime:
        if (argument.empty()) {
            result.action = TncAction::ShowClock;
        } else if (ParseTncDaytime(argument, result.clock)) {
            result.action = TncAction::SetClock;
        } else {
            result.replies.push_back("?bad");
        }
        return result;
    default:
        break;
    }

    // The search always finds an entry, because the kinds that get this far are exactly those the
    // constructor stores. A new parameter kind must be added there too, or `setting` would be the
    // end iterator and must not be used.
    auto setting = std::find_if(settings_.begin(), settings_.end(),
                                [command](const Setting& p) { return p.name == command->name; });
    // A missing value means show, so a text such as BTEXT cannot be set back to empty this way.
    if (argument.empty()) {
        result.replies.push_back(setting->name + " " + setting->value);
    } else if (NormaliseValue(command->kind, argument)) {
        // The reply is built before the assignment because it reports the old value.
        result.replies.push_back(setting->name + " was " + setting->value);
        setting->value = argument;
    } else {
        result.replies.push_back("?bad");
    }
    return result;
}

std::string TncCommandInterpreter::UnprotoPath() const {
    std::string path;
    for (const std::string& call : UnprotoCalls()) path += (path.empty() ? "" : ",") + call;
    return path;
}

std::vector<std::string> TncCommandInterpreter::UnprotoCalls() const {
    return PathCalls(Parameter("UNPROTO"));
}

bool ParseTncDaytime(const std::string& digits, TncDaytime& time) {
    // With twelve digits assured, stoi below cannot throw and no field can be negative, so hour,
    // minute and second need only an upper limit.
    if (digits.size() != 12 || !AllDigits(digits)) return false;
    auto pair = [&digits](int at) {
        return std::stoi(digits.substr(static_cast<std::size_t>(at), 2));
    };
    int year = pair(0);
    // The century turns at 70: 69 is 2069 and 70 is 1970.
    TncDaytime t{
        year < 70 ? 2000 + year : 1900 + year, pair(2), pair(4), pair(6), pair(8), pair(10)};
    static constexpr int MonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February has 29 days in the table, so the leap test has to refuse the 29th in other years:
    // "000229" followed by a valid time passes, "010229" does not.
    bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > MonthDays[t.month - 1] ||
        (t.month == 2 && t.day == 29 && !leap) || t.hour > 23 || t.minute > 59 || t.second > 59) {
        return false;
    }
    // `time` is written only on success; a refused text leaves the caller's value as it was.
    time = t;
    return true;
}

}  // namespace vtl
