/*
 * Keeps the highs and lows of today, yesterday and all time from single observations, and hands
 * them out in the form of a station reading. Observe first closes the old day if the date has
 * changed, then offers each value to today's extremes and to the records. FillReading copies the
 * kept values out without changing them. Save and Load walk the same visitor functions, so the
 * names and their order agree in both directions.
 */
#include "station/OwnExtremes.h"

#include <charconv>
#include <sstream>
#include <type_traits>

#include "util/CivilDays.h"

namespace vtl {

// The first value offered is always taken. An equal one is not, so the earliest time stays: a high
// of 725 at minute 600 is not moved by another 725 at minute 840. The result tells Observe whether
// the gust direction must change too.
bool KeptExtreme::Offer(int v, int atMinute, long atDay, bool higher) {
    if (value && (higher ? v <= *value : v >= *value)) return false;
    value = v;
    minute = atMinute;
    day = atDay;
    return true;
}

// Closes the day in day_ and starts an empty one. A negative day_ means there is no earlier day to
// close.
void OwnExtremes::RollTo(long day) {
    if (day == day_) return;
    if (day_ >= 0) {
        // A day's rain is final only when the day is over, so the wettest day is judged here. Dry
        // days are not offered, and the minute is given as 0.
        if (today_.rain && *today_.rain > 0)
            records_.wettestDay.Offer(*today_.rain, 0, day_, KeptExtreme::Higher);
        // Only the day directly before counts as yesterday: after day 19000, day 19001 keeps its
        // values, while 19003 leaves yesterday empty. This must come before today_ is cleared.
        yesterday_ = day == day_ + 1 ? today_ : KeptDay{};
    }
    today_ = {};
    day_ = day;
}

void OwnExtremes::Observe(const LocalTime& now, const ExtremesObservation& seen) {
    const long day = DaysSinceEpoch(now.year, now.month, now.day);
    // Rolling comes first, or the new day's values would be mixed into the old day's extremes.
    RollTo(day);
    // 14:30 becomes minute 870.
    const int minute = now.hour * 60 + now.minute;
    // Values missing from the observation leave the kept extremes as they are.
    if (seen.tempTenthsF) {
        today_.highTemp.Offer(*seen.tempTenthsF, minute, day, KeptExtreme::Higher);
        today_.lowTemp.Offer(*seen.tempTenthsF, minute, day, KeptExtreme::Lower);
        records_.highTemp.Offer(*seen.tempTenthsF, minute, day, KeptExtreme::Higher);
        records_.lowTemp.Offer(*seen.tempTenthsF, minute, day, KeptExtreme::Lower);
    }
    if (seen.chillTenthsF) today_.lowChill.Offer(*seen.chillTenthsF, minute, day, KeptExtreme::Lower);
    if (seen.gustTenthsKmh) {
        // The direction changes only together with the peak it belongs to, and separately for
        // today and the records, since today's strongest gust need not be a record. A new peak
        // without a direction clears the old one.
        if (today_.highWind.Offer(*seen.gustTenthsKmh, minute, day, KeptExtreme::Higher))
            today_.highWindDirection = seen.gustDirectionByte;
        if (records_.highWind.Offer(*seen.gustTenthsKmh, minute, day, KeptExtreme::Higher))
            records_.highWindDirection = seen.gustDirectionByte;
    }
    // Today's pressures are not part of today's reading; they are kept because they become
    // yesterday's when the day rolls over.
    if (seen.pressureTenthsMb) {
        today_.highPressure.Offer(*seen.pressureTenthsMb, minute, day, KeptExtreme::Higher);
        today_.lowPressure.Offer(*seen.pressureTenthsMb, minute, day, KeptExtreme::Lower);
        records_.highPressure.Offer(*seen.pressureTenthsMb, minute, day, KeptExtreme::Higher);
        records_.lowPressure.Offer(*seen.pressureTenthsMb, minute, day, KeptExtreme::Lower);
    }
    // The observed rain is already the day's total, so the latest value replaces the last one and
    // nothing is summed.
    if (seen.rainTodayHundredthsIn) today_.rain = seen.rainTodayHundredthsIn;
}

namespace {

// An extreme that has no value yet comes out empty, so its minute is not mistaken for a real time.
StationExtreme Timed(const KeptExtreme& kept) {
    StationExtreme out;
    if (!kept.value) return out;
    out.value = kept.value;
    out.minuteOfDay = kept.minute;
    return out;
}

// Counts from 1 January as day 0: a record of 3 February gives 33, and one of the previous 31
// December gives -1.
StationExtreme Dated(const KeptExtreme& kept, long newYearDay) {
    StationExtreme out = Timed(kept);
    if (kept.value) out.daysFromNewYear = static_cast<int>(kept.day - newYearDay);
    return out;
}

}  // namespace

// The year fixes what the long-term day counts are measured from, so whoever turns them back into
// dates must use the same one.
void OwnExtremes::FillReading(StationReading& reading, int year) const {
    TodayExtremesReading& t = reading.today;
    t.lowChillTenthsF = Timed(today_.lowChill);
    t.lowTempTenthsF = Timed(today_.lowTemp);
    t.highTempTenthsF = Timed(today_.highTemp);
    t.highWindTenthsKmh = Timed(today_.highWind);
    t.highWindDirectionByte = today_.highWindDirection;

    YesterdayExtremesReading& y = reading.yesterday;
    y.lowTempTenthsF = Timed(yesterday_.lowTemp);
    y.highTempTenthsF = Timed(yesterday_.highTemp);
    y.highWindTenthsKmh = Timed(yesterday_.highWind);
    y.highWindDirectionByte = yesterday_.highWindDirection;
    y.lowPressureTenthsMb = Timed(yesterday_.lowPressure);
    y.highPressureTenthsMb = Timed(yesterday_.highPressure);
    y.rainHundredthsIn = yesterday_.rain;

    const long newYear = DaysSinceEpoch(year, 1, 1);
    LongTermRecordsReading& l = reading.longTerm;
    l.lowTempTenthsF = Dated(records_.lowTemp, newYear);
    l.highTempTenthsF = Dated(records_.highTemp, newYear);
    l.highWindTenthsKmh = Dated(records_.highWind, newYear);
    l.highWindDirectionByte = records_.highWindDirection;
    l.lowPressureTenthsMb = Dated(records_.lowPressure, newYear);
    l.highPressureTenthsMb = Dated(records_.highPressure, newYear);
    l.rainHundredthsIn = Dated(records_.wettestDay, newYear);
}

// The saved state: one "name value minute day" line per extreme ("-" for none), and the
// plain values as "name value".
namespace {

// A high of 725 at minute 870 of day 19000 is written as "725 870 19000" after its name.
void Put(std::ostream& out, const char* name, const KeptExtreme& e) {
    out << name << ' ';
    if (e.value) out << *e.value << ' ' << e.minute << ' ' << e.day << '\n';
    else out << "-\n";
}

void Put(std::ostream& out, const char* name, const std::optional<int>& v) {
    out << name << ' ';
    if (v) out << *v << '\n';
    else out << "-\n";
}

// The order of these calls is the order of the saved lines. Load expects each name in its place,
// so a field added, moved or renamed here makes it refuse texts saved before. The visitor must
// accept both a KeptExtreme and a plain optional number.
template <class Visit>
void VisitDay(const char* prefix, KeptDay& d, Visit visit) {
    const std::string p = prefix;
    visit(p + "LowTemp", d.lowTemp);
    visit(p + "HighTemp", d.highTemp);
    visit(p + "LowChill", d.lowChill);
    visit(p + "HighWind", d.highWind);
    visit(p + "LowPressure", d.lowPressure);
    visit(p + "HighPressure", d.highPressure);
    visit(p + "HighWindDirection", d.highWindDirection);
    visit(p + "Rain", d.rain);
}

template <class Visit>
void VisitRecords(KeptRecords& r, Visit visit) {
    visit("RecordLowTemp", r.lowTemp);
    visit("RecordHighTemp", r.highTemp);
    visit("RecordHighWind", r.highWind);
    visit("RecordLowPressure", r.lowPressure);
    visit("RecordHighPressure", r.highPressure);
    visit("RecordWettestDay", r.wettestDay);
    visit("RecordHighWindDirection", r.highWindDirection);
}

}  // namespace

std::string OwnExtremes::Save() const {
    std::ostringstream out;
    // Load reads this line before all others and refuses the text without it.
    out << "Day " << day_ << '\n';
    OwnExtremes copy = *this;  // the visitors take references
    auto put = [&](const std::string& name, auto& value) { Put(out, name.c_str(), value); };
    VisitDay("Today", copy.today_, put);
    VisitDay("Yesterday", copy.yesterday_, put);
    VisitRecords(copy.records_, put);
    return out.str();
}

// Everything is read into a fresh object that replaces this one only at the end, so a false result
// leaves the kept extremes unchanged.
bool OwnExtremes::Load(const std::string& text) {
    std::istringstream in(text);
    OwnExtremes loaded;
    std::string word;
    if (!(in >> word >> loaded.day_) || word != "Day") return false;
    bool ok = true;
    auto get = [&](const std::string& name, auto& value) {
        std::string token;
        // After the first failure ok stays false, and the remaining visits return without reading.
        if (!ok || !(in >> word >> token) || word != name) {
            ok = false;
            return;
        }
        // "-" leaves the field empty, as it is in the fresh object.
        if (token == "-") return;
        int number = 0;
        // The whole token must be a number that fits an int: "72x" stops before the end and is
        // refused, as is a value too large.
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
        if (error != std::errc() || end != token.data() + token.size()) {
            ok = false;
            return;
        }
        // Chosen at compile time by the field's type: an extreme has its minute and day still to
        // be read, a plain value ends with its one number.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, KeptExtreme>) {
            value.value = number;
            if (!(in >> value.minute >> value.day)) ok = false;
        } else {
            value = number;
        }
    };
    VisitDay("Today", loaded.today_, get);
    VisitDay("Yesterday", loaded.yesterday_, get);
    VisitRecords(loaded.records_, get);
    if (!ok) return false;
    *this = loaded;
    return true;
}

}  // namespace vtl
