#include "station/UpdateCycle.h"

#include <algorithm>

#include "program/Program.h"
#include "program/ScreenUnits.h"
#include "station/RecordDecoding.h"
#include "station/WindChill.h"
#include "util/DateTimeText.h"
#include "util/Numbers.h"

namespace vtl {

namespace {

constexpr int AreaTop = 15;
constexpr int AreaBottom = 22;
constexpr int HistorySize = 20;

namespace bit {
constexpr short GustDirection = 64;
constexpr short GustSpeed = 32;
constexpr short OutdoorTemp = 16;
constexpr short Rain = 8;
constexpr short Pressure = 4;
constexpr short Humidity = 2;
}  // namespace bit

// Each bit is a separate power of two added at most once, so the sum works as a mask: a new gust
// speed and a new temperature give 32 + 16 = 48. The barometer's last value is stored here; the
// caller stores the other four afterwards.
short ChangedValueBits(Program& program) {
    const CurrentWeatherData& now = program.CurrentWeather;
    ChangeTrackingData& last = program.ChangeTracking;
    short bits = 0;
    if (now.GustDirectionPoint != last.LastGustDirectionPoint) bits += bit::GustDirection;
    if (now.WindGust != last.LastWindGust) bits += bit::GustSpeed;
    if (now.OutdoorTemp != last.LastOutdoorTemp) bits += bit::OutdoorTemp;
    if (now.Humidity != last.LastHumidity) bits += bit::Humidity;
    if (now.Barometer != last.LastBarometer) {
        bits += bit::Pressure;
        last.LastBarometer = now.Barometer;
    }
    return bits;
}

// Writes this cycle's rain increment into the next ring slot; returns the rain bit.
short AdvanceRainRing(Program& program) {
    RainAccumulationData& rain = program.RainAccumulation;
    float today = program.CurrentWeather.RainToday;
    // Slots run from 1 to 12 and wrap, so each write replaces the increment of twelve cycles ago.
    rain.RingSlot = rain.RingSlot >= 12 ? 1 : rain.RingSlot + 1;
    short bits = 0;
    if (today != rain.PreviousRain) {
        rain.HourRing[rain.RingSlot] = today - rain.PreviousRain;
        bits = bit::Rain;
    } else {
        // A dry cycle must still write its slot, or rain from an hour ago would stay in the sum.
        rain.HourRing[rain.RingSlot] = 0;
    }
    rain.PreviousRain = today;
    return bits;
}

void SumRainThisHour(RainAccumulationData& rain) {
    float sum = 0;
    for (int slot = 1; slot <= 12; ++slot) sum += rain.HourRing[slot];
    // When RainToday drops, say from 30 to 0, the ring takes an increment of -30; the clamp keeps
    // the shown hour from going negative.
    rain.RainThisHour = std::max(sum, 0.0f);
}

void PrintUpdateLine(Program& program, const std::string& timeOfDay) {
    CurrentWeatherData& now = program.CurrentWeather;
    if (now.OutdoorTemp < 51 && now.WindGust > 4)
        now.WindChill = WindChillOf(now.WindGust, now.OutdoorTemp);

    Screen& screen = program.screen;
    screen.SetTextWindow(AreaTop, AreaBottom);
    CursorPos& cursor = program.WeatherAreaCursor;
    if (cursor.row < AreaTop) cursor = {AreaTop, 1};
    screen.MoveCursor(cursor.row, std::max(cursor.column, 1));

    // In the screen's units, as the panel above it.
    const bool metric = ScreenIsMetric(program);
    screen.Print({Tab{11}, now.GustDirectionPoint, Tab{16},
                  FormatPicture("###.#  ", ScreenSpeed(program, now.WindGust)), Tab{24},
                  FormatPicture("###.#", ScreenTemperature(program, now.OutdoorTemp))},
                 LineEnd::Join);
    if (now.OutdoorTemp < 50 && now.WindSpeed > 4)
        screen.Print({FormatPicture(std::string("/### ") + TemperatureLetter(program) + " ",
                                    ScreenTemperature(program, now.WindChill))},
                     LineEnd::Join);

    std::string pressure = "....";
    if (now.Barometer > 10)
        pressure = metric ? FormatPicture("####.#", now.BarometerTenthsMb / 10.0f)
                          : FormatPicture("##.##", now.Barometer);
    screen.Print({Tab{37}, pressure}, LineEnd::Join);

    if (now.Humidity != 0)
        screen.Print({Tab{45}, FormatPicture("###.#% ", now.Humidity)}, LineEnd::Join);
    else
        screen.Print({Tab{46}, "...."}, LineEnd::Join);

    float rainThisHour = program.RainAccumulation.RainThisHour;
    screen.Print({Tab{52}, FormatPicture(metric ? " ###.#/" : "  #.##/", ScreenRain(program, rainThisHour)),
                  FormatPicture(metric ? "###.# mm." : "##.## in.", ScreenRain(program, now.RainToday)),
                  Tab{71}, timeOfDay});

    cursor = {std::min(screen.CursorRow(), AreaBottom), screen.CursorColumn()};
}

std::string PaddedTo(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// " 30" -> " 30.00", " 29.9" -> " 29.90": two decimals for the usual pressures.
std::string PressureText(float barometer) {
    // The lengths include the leading space: " 29.92" has six characters and passes unchanged.
    std::string text = NumberText(barometer);
    if (text.size() < 4)
        text += ".00";
    else if (text.size() == 4)
        text += ".0";
    else if (text.size() == 5)
        text += "0";
    return text;
}

void AddHistoryLine(Program& program, const std::string& timeOfDay) {
    const CurrentWeatherData& now = program.CurrentWeather;
    const RainAccumulationData& rain = program.RainAccumulation;
    UpdateHistoryData& history = program.UpdateHistory;
    if (history.Count == HistorySize)
        std::move(history.Lines.begin() + 2, history.Lines.end(), history.Lines.begin() + 1);
    else
        ++history.Count;

    // In the screen's units of the moment; the US line keeps hundredths of an inch of rain.
    const bool metric = ScreenIsMetric(program);
    // A converted value to one decimal, as the station's own are.
    auto tenths = [](float value) { return static_cast<float>(RoundToInteger(value * 10.0) / 10.0); };
    auto rainText = [&](float hundredths) {
        return metric ? NumberText(tenths(ScreenRain(program, hundredths))) : NumberText(hundredths);
    };
    std::string rainPart = "     " + rainText(rain.RainThisHour) + "/" + rainText(now.RainToday);
    std::string pressure = metric ? PaddedTo(NumberText(now.BarometerTenthsMb / 10.0f), 7)
                                  : PressureText(now.Barometer);
    history.Lines[history.Count] =
        timeOfDay + "    " + now.GustDirectionPoint + " " +
        PaddedTo(NumberText(metric ? tenths(ScreenSpeed(program, now.WindGust)) : now.WindGust), 7) +
        PaddedTo(NumberText(metric ? tenths(ScreenTemperature(program, now.OutdoorTemp))
                                   : now.OutdoorTemp),
                 7) +
        pressure + PaddedTo(rainPart, 14) + NumberText(now.Humidity);
}

}  // namespace

// The comparison has to come before the last values are overwritten, or no change would ever show,
// and the ring has to advance before it is summed. The time is read once so that the printed line
// and the history agree.
void AdvanceUpdateCycle(Program& program) {
    short bits = ChangedValueBits(program);
    program.WxQueryAnswered = 0;
    bits += AdvanceRainRing(program);

    const CurrentWeatherData& now = program.CurrentWeather;
    ChangeTrackingData& last = program.ChangeTracking;
    last.LastGustDirectionPoint = now.GustDirectionPoint;
    last.LastWindGust = now.WindGust;
    last.LastOutdoorTemp = now.OutdoorTemp;
    last.LastHumidity = now.Humidity;

    SumRainThisHour(program.RainAccumulation);
    last.ChangeMask = bits;

    std::string timeOfDay = TimeText(program.clock.Now());
    PrintUpdateLine(program, timeOfDay);
    AddHistoryLine(program, timeOfDay);
}

}  // namespace vtl
