#include "aprs/WeatherBeacon.h"

#include "aprs/BeaconComment.h"
#include "aprs/StandardWeather.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "program/TransmitQueue.h"
#include "util/DateTimeText.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

// Blanks have to go before padding, because PadZeros counts them: " 5" would become "0 5".
std::string WithoutBlanks(std::string text) {
    RemoveChar(text, " ");
    return text;
}

std::string PadZeros(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

std::string WholeText(float value) { return WithoutBlanks(NumberText(RoundToInteger(value))); }

}  // namespace

std::string WindField(float mph) { return PadZeros(WholeText(mph), 3); }

std::string TemperatureField(float degrees) {
    std::string text = WholeText(degrees);
    // Only temperatures above zero are padded; the sign would not fit otherwise.
    return degrees > 0 ? PadZeros(text, 3) : text;
}

std::string RainField(float hundredths) {
    std::string text = WithoutBlanks(NumberText(hundredths));
    // Ten inches or more is held at the field's end, as in the standard packet.
    if (text.size() > 3) text = hundredths >= 1000 ? "999" : "000";
    return PadZeros(text, 3);
}

std::string HumidityField(float percent) { return PadZeros(WholeText(percent), 2); }

std::string ComposeWeatherPacket(Program& program) {
    if (program.config.SendsStandardAprs())
        return FormatStandardWeather(program, program.clock.UtcNow());
    const CurrentWeatherData& wx = program.CurrentWeather;
    std::string weather = wx.GustDirectionDegrees + "/" + WindField(wx.WindSpeed) + "/T" +
                          TemperatureField(wx.OutdoorTemp) + "R" +
                          RainField(program.RainAccumulation.RainThisHour) + "p" +
                          RainField(wx.RainToday);
    // Four digits at most: 10132 tenths goes out as "0132", and the leading zero tells the reader
    // to put the 1 back. A barometer below 1 leaves the field out.
    if (wx.Barometer >= 1.0f) weather += "b" + TextTail(NumberText(wx.BarometerTenthsMb), 4);
    if (wx.Humidity != 0) weather += "h" + HumidityField(wx.Humidity);
    weather += "g" + WindField(wx.WindGust);

    const std::string comment = BeaconComment(program);
    LocalTime now = program.clock.Now();
    std::string date = DateText(now);
    std::string time = TimeText(now);
    std::string stamp = TextSlice(date, 4, 2) + TextSlice(time, 1, 2) + TextSlice(time, 4, 2);

    return "/" + stamp + "/" + program.config.Latitude + "/" + program.config.Longitude + "_" +
           weather + "_VnQ7 " + comment;
}

void SendWeatherBeacon(Program& program, double lead) {
    Transmission beacon = PacketTransmission("", lead);
    // Composed as it goes out: after the query's delay or a session that held it, the values
    // and the time stamp are those of the sending.
    for (TransmitStep& step : beacon.steps)
        if (step.converse) step.compose = [&program] { return ComposeWeatherPacket(program); };
    beacon.beacon = true;
    program.transmit.Queue(std::move(beacon));
    if (program.transmit.Held()) RedrawStatusLineInPlace(program);
}

}  // namespace vtl
