// Alt+O: one APRS message or bulletin composed in a window and sent on confirmation. The
// packet text is the 9-character addressee, ":", the text, "{" and a number from 1 to 9. The
// standard form puts ":" in front, and a bulletin, which is never acknowledged, carries its
// number in the addressee only.
#include "ui/ComposeMessage.h"

#include <algorithm>
#include <optional>

#include "aprs/TransmitPacket.h"
#include "program/Program.h"
#include "program/Windows.h"
#include "screen/ScreenLayout.h"
#include "ui/EditField.h"
#include "ui/Panel.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

const std::string PacketCharacters =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()_+\\/=-'<>?,.+:";
const std::string NumberDigits = "123456789";
constexpr int AddresseeWidth = 9;
constexpr int TextLength = 58;
constexpr int PacketWidth = 70;

// The number after the last one: 1 to 9, then 1 again.
int NextNumber(int number) { return number == 9 ? 1 : number + 1; }

std::string Unblanked(int number) {
    std::string text = NumberText(number);
    RemoveChar(text, " ");
    return text;
}

// One field of the dialog. Esc cancels the dialog; a field cut short by waiting work was not
// answered either: the dialog gives way to that work. Nothing typed then counts.
std::optional<std::string> Ask(Program& program, const std::string& allowed, int maxLength) {
    std::string lastKey, answer;
    EditEnd end = EditField(program, lastKey, allowed, answer, maxLength);
    if (end == EditEnd::WorkWaiting || end == EditEnd::Quit) return std::nullopt;
    return answer;
}

void ShowNumber(Screen& screen, int row, int column, int number) {
    screen.MoveCursor(row, column);
    screen.Print({number}, LineEnd::Join);
}

struct Draft {
    bool bulletin = false;
    std::string address;  // the addressee field and its ":"
    std::string number;   // the number text after "{"
};

// Bulletins are numbered on their own; the number typed is sent but not kept.
std::optional<Draft> AskBulletin(Program& program) {
    Screen& screen = program.screen;
    MessageStateData& state = program.Messaging;
    state.BulletinNumber = NextNumber(state.BulletinNumber);
    ShowNumber(screen, 5, 31, state.BulletinNumber);
    screen.PrintAt(5, 10, "Enter Bulletin # (1-9)");
    std::optional<std::string> digit = Ask(program, NumberDigits, 1);
    if (!digit) return std::nullopt;
    Draft draft{.bulletin = true,
                .address = "",
                .number = digit->empty() ? Unblanked(state.BulletinNumber) : *digit};
    draft.address = "BLN" + draft.number + "     :";
    screen.PrintAt(7, 10, "Enter Bulletin text: ");
    return draft;
}

// A new addressee starts its messages again at 1; an empty answer keeps the last sender.
std::optional<Draft> AskMessage(Program& program) {
    Screen& screen = program.screen;
    MessageStateData& state = program.Messaging;
    screen.PrintAt(5, 10, "To:             " + state.LastMessageSender);
    screen.MoveCursor(5, 14);
    std::optional<std::string> typed = Ask(program, PacketCharacters, AddresseeWidth);
    if (!typed) return std::nullopt;
    std::string addressee = state.LastMessageSender;
    if (!typed->empty()) {
        addressee = state.LastAddressee = *typed;
        state.MessageNumber = 0;
    }
    int before = state.MessageNumber;
    state.MessageNumber = NextNumber(state.MessageNumber);
    ShowNumber(screen, 6, 30, state.MessageNumber);
    screen.PrintAt(6, 10, "Enter Message # (1-9)");
    std::optional<std::string> digit = Ask(program, NumberDigits, 1);
    if (!digit) {
        state.MessageNumber = before;
        return std::nullopt;
    }
    Draft draft{.address = addressee, .number = Unblanked(state.MessageNumber)};
    draft.address += Blanks(std::max(0, AddresseeWidth - static_cast<int>(addressee.size())));
    draft.address += ":";
    if (!digit->empty()) {
        draft.number = *digit;
        state.MessageNumber = static_cast<int>(RoundToInteger(ParseNumber(*digit)));
    }
    screen.PrintAt(7, 10, "Enter Message text: ");
    return draft;
}

// A message or bulletin not sent gives its number back. The kind decides which number, not
// the packet text: a message may well mention "BLN".
void GiveNumberBack(MessageStateData& state, const Draft& draft) {
    int& number = draft.bulletin ? state.BulletinNumber : state.MessageNumber;
    number = std::max(0, number - 1);
}

void Compose(Program& program) {
    Screen& screen = program.screen;
    MessageStateData& state = program.Messaging;
    // A dialog that is cancelled leaves the numbers, the sender and the addressee as they were.
    const MessageStateData before = state;
    auto cancel = [&] { state = before; };
    if (state.LastMessageSender.empty()) state.LastMessageSender = state.LastAddressee;

    screen.PrintAt(5, 10, "<M>essage or <B>ulletin? ");
    std::optional<std::string> kind = Ask(program, "BM", 1);
    if (!kind) return cancel();
    if (kind->empty()) return;
    screen.PrintAt(5, 10, Blanks(27));
    std::optional<Draft> draft = *kind == "M" ? AskMessage(program) : AskBulletin(program);
    if (!draft) return cancel();

    screen.PrintAt(9, 10, std::string(60, '.'));
    screen.MoveCursor(9, 10);
    std::optional<std::string> text = Ask(program, PacketCharacters, TextLength);
    if (!text) return cancel();
    if (text->empty()) {
        GiveNumberBack(state, *draft);
        return;
    }

    std::string packet = draft->address + *text + "{" + draft->number;
    if (program.config.SendsStandardAprs())
        packet = ":" + draft->address + *text + (draft->bulletin ? "" : "{" + draft->number);
    int padding = std::max(0, PacketWidth - static_cast<int>(packet.size()));
    screen.PrintAt(9, 5, packet + Blanks(padding));
    screen.PrintAt(10, 10, "OK to Xmit?  (Y/N)");
    std::optional<std::string> answer = Ask(program, "(YN)", 1);
    if (!answer) return cancel();
    if (*answer == "Y")
        TransmitPacket(program, packet);
    else
        GiveNumberBack(state, *draft);
}

}  // namespace

void ComposeMessage(Program& program) {
    program.screen.SetColors(BarColors);
    Compose(program);
    program.screen.SetColors(NormalColors);
}

void CommandComposeMessage(Program& program) {
    Screen& screen = program.screen;
    OpenFullScreen(program, screen.CursorRow());
    DrawFrame(screen, 5, 5, 75, 10, "", SingleLineFrame, FrameShadow, Black, LightGrey);
    ComposeMessage(program);
    RestoreScreen(program);
    RestoreTextRegion(program);
    DrawPanel(program);
    program.keyText.clear();
}

}  // namespace vtl
