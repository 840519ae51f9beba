/*
 * Shows the long-term records in two blocks of the same layout: those the program holds in memory
 * above, and those of LONG.VTL in a frame below when the file can be read. The file's reader works
 * on the program's own records, so these are set aside, replaced by values that lose every
 * comparison, and put back once the result is copied out. Both blocks go through the same drawing
 * code and follow the screen's units.
 */
#include <limits>
#include <optional>

#include "program/Program.h"
#include "program/ScreenUnits.h"
#include "program/Waits.h"
#include "records/LongTermFile.h"
#include "screen/ScreenLayout.h"
#include "ui/PopupWindows.h"
#include "util/Numbers.h"

namespace vtl {

namespace {

// From raw tenths of km/h straight to mph: a raw 500 is 50.0 km/h, or about 31.1 mph.
constexpr float MphPerRawTenth = 0.06214f;

// In the screen's units; a pressure in millibars takes one blank less, so that the line
// keeps to its frame.
void ShowRecords(Program& program, int firstRow, int pressureRow, const LongTermRecordsData& r,
                 bool withPressure) {
    Screen& screen = program.screen;
    const bool metric = ScreenIsMetric(program);
    auto valueTimeDate = [](const std::string& picture, float value, const std::string& time,
                            const std::string& date) {
        return FormatPicture(picture, value) + time + "  " + date;
    };
    screen.PrintAt(firstRow, 23,
                   valueTimeDate("Hi Temp    ###.#  ", ScreenTemperature(program, r.HighTemp),
                                 r.HighTempTime, r.HighTempDate));
    screen.PrintAt(firstRow + 1, 23,
                   valueTimeDate("Lo Temp    ###.#  ", ScreenTemperature(program, r.LowTemp),
                                 r.LowTempTime, r.LowTempDate));
    screen.PrintAt(firstRow + 2, 23,
                   "Hi Wind " + r.HighWindDirection +
                       valueTimeDate("###.#  ",
                                     metric ? r.HighWindRaw / 10 : r.HighWindRaw * MphPerRawTenth,
                                     r.HighWindTime, r.HighWindDate));
    // The pressure row is passed separately because the upper block leaves a row free before it (5
    // to 7, then 9 and 10), while the framed one does not (16 to 18, then 19 and 20).
    if (!withPressure) return;
    const std::string barometer = metric ? "   ####.# " : "    ##.## ";
    screen.PrintAt(pressureRow, 23,
                   valueTimeDate("Hi Barom" + barometer, ScreenPressure(program, r.HighBarometer),
                                 r.HighBarometerTime, r.HighBarometerDate));
    screen.PrintAt(pressureRow + 1, 23,
                   valueTimeDate("Lo Barom" + barometer, ScreenPressure(program, r.LowBarometer),
                                 r.LowBarometerTime, r.LowBarometerDate));
}

// LONG.VTL's own records, read through the one reader of the file: laid over records that
// every file value beats, they come out as the file holds them. The station's records are
// left as they were.
std::optional<LongTermRecordsData> LongTermFileRecords(Program& program) {
    // The copy is taken before the records are overwritten below, and the destructor puts it back
    // on either return, also when the file gives nothing.
    struct KeepStationRecords {
        Program& program;
        LongTermRecordsData kept;
        ~KeepStationRecords() { program.LongTermRecords = kept; }
    } keep{program, program.LongTermRecords};

    // lowest() is the most negative float; min() would be the smallest positive one, and a high of
    // -4 degrees could not beat it.
    constexpr float lowest = std::numeric_limits<float>::lowest();
    constexpr float highest = std::numeric_limits<float>::max();
    LongTermRecordsData beaten;
    beaten.HighTemp = lowest;
    beaten.LowTemp = highest;
    beaten.HighWindRaw = lowest;
    beaten.HighBarometer = lowest;
    beaten.LowBarometer = highest;
    program.LongTermRecords = beaten;
    if (!ApplyLongTermFile(program)) return std::nullopt;
    // The return value is copied before `keep` is destroyed, so the caller gets the file's records
    // and the program its own again.
    return program.LongTermRecords;
}

}  // namespace

void ShowLongTermWindow(Program& program) {
    Screen& screen = program.screen;
    // The current reading decides for both blocks: at 29.92 the pressure lines appear, at 0 they
    // are left out, even if pressure records exist.
    bool withPressure = program.CurrentWeather.Barometer > 10;
    screen.SetTextWindow();
    screen.SetColors(BarColors);
    screen.PrintAt(4, 20, "Long Term:");
    ShowRecords(program, 5, 9, program.LongTermRecords, withPressure);
    // By now the station's records are back in place; only the returned copy is drawn here.
    if (std::optional<LongTermRecordsData> file = LongTermFileRecords(program)) {
        DrawFrame(screen, 20, 16, 60, 20, "", SingleLineFrame, FrameShadow, Black, LightGrey);
        screen.SetColors(BarColors);
        ShowRecords(program, 16, 19, *file, withPressure);
    }
    WaitKeyOrWork(program, program.keyText);
}

}  // namespace vtl
