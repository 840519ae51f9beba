/*
 * Reads the paths and lists them in one pass, then takes a single digit and sends the matching
 * entry to the TNC, followed by a pause on the transmit queue.
 */
#include "ui/DigiPathMenu.h"

#include <string>
#include <vector>

#include "program/Program.h"
#include "program/TncSend.h"
#include "program/TransmitQueue.h"
#include "screen/ScreenLayout.h"
#include "ui/EditField.h"
#include "util/File.h"
#include "util/Numbers.h"
#include "util/Output.h"

namespace vtl {

void DigiPathMenu(Program& program) {
    Screen& screen = program.screen;
    screen.SetColors(BarColors);

    std::vector<std::string> paths;
    {
        File file(program.paths.File("DIGI.VTL"), File::Mode::Read);
        // One digit is all the prompt takes, so reading stops after nine entries and the rest of
        // the file is ignored.
        while (!file.AtEnd() && static_cast<int>(paths.size()) < MaxDigiPaths) {
            paths.push_back(ReadTextField(file));
            int number = static_cast<int>(paths.size());
            screen.MoveCursor(number + 4, 20);
            screen.Print({number, paths.back()}, LineEnd::Join);
        }
    }

    int count = static_cast<int>(paths.size());
    screen.PrintAt(count + 7, 20, "Select by Number...");
    std::string lastKey, answer;
    EditField(program, lastKey, "123456789", answer, 1);

    // How the field ended is not looked at: Esc leaves "Q" and Up leaves "UP", neither of which
    // holds a digit, so the range test turns them away. With three paths listed, a typed 7 sends
    // nothing either.
    long long choice = RoundToInteger(ParseNumber(answer));
    if (choice >= 1 && choice <= count) {
        // The TNC takes a second over a new path before the next line.
        SendToTnc(program, paths[choice - 1]);
        program.transmit.Queue(PauseTransmission(PauseSeconds(1)));
    }
}

}  // namespace vtl
