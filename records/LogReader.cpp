/*
 * Walks the log from its first byte, choosing the header or update decoder by each record's first
 * byte. Both decoders change one running set of values, and Emit copies that set into a row and
 * moves on to the next record. An update therefore depends on the records before it, for its
 * unchanged values and for its nominal time. The first record that fails a check ends the walk,
 * and the rows gathered until then are returned with the error.
 */
#include "records/LogReader.h"

#include <cstdint>

#include "records/LogFields.h"
#include "util/CivilDays.h"

namespace vtl {

namespace {

constexpr int SecondsPerDay = 86400;
constexpr int CycleSeconds = 300;
// 43200 itself is allowed, because the writer rounds to the nearest two seconds and the last
// second of a day can reach it.
constexpr int MaxTimeWord = SecondsPerDay / 2;

constexpr bool HeaderRecord = true, UpdateRecord = false;

class LogParser {
public:
    explicit LogParser(std::string_view bytes) : bytes_(bytes) {}

    LogReadResult Run() {
        while (pos_ < bytes_.size()) {
            int kind = Byte(pos_);
            // The header's 246 includes bit 128, which no change mask uses, so the first byte
            // alone tells the two kinds apart.
            bool good = kind == LogHeaderKind ? Header() : Update(kind);
            if (!good) break;
        }
        return std::move(result_);
    }

private:
    int Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    int Word(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }

    bool Fail(const std::string& what) {
        result_.error = what + " at byte " + std::to_string(pos_);
        result_.errorOffset = static_cast<long>(pos_);
        return false;
    }
    // Must succeed before a record's further bytes are read, since Byte and Word do no bounds
    // check.
    bool Need(std::size_t size, const char* kind) {
        std::size_t left = bytes_.size() - pos_;
        if (left >= size) return true;
        return Fail("truncated " + std::string(kind) + " record (" + std::to_string(size) +
                    " bytes needed, " + std::to_string(left) + " left)");
    }
    static bool ValidSector(int sector) { return sector <= 16 && sector != 15; }

    bool Header() {
        if (!Need(LogHeaderSize, "header")) return false;
        std::size_t at = pos_;
        int timeWord = Word(at + 1), dateWord = Word(at + 3);
        // Undoes the packing of LogDateWord: 12879 gives 1970 + 25, month 79 / 32 + 1 = 3 and day
        // 15.
        int year = 1970 + dateWord / 512, month = dateWord % 512 / 32 + 1, day = dateWord % 32;
        if (Byte(at + 5) != LogHeaderMarker || timeWord > MaxTimeWord || month > 12 || day == 0 ||
            !ValidSector(Byte(at + 10)))
            return Fail("damaged header record");

        LogValues& v = values_;
        v.longTermRain = Word(at + 6);
        v.rainToday = Word(at + 8);
        v.gustSector = Byte(at + 10);
        v.gustKmh = Byte(at + 11);
        v.outdoorF = Byte(at + 12) - 56;
        v.indoorF = Byte(at + 13) - 56;
        int pressure = Word(at + 14);
        v.pressureHundredths = pressure == 0xFFFF ? std::nullopt : std::optional<int>(pressure);
        SetHumidities(at + 16);

        day_ = DaysSinceEpoch(year, month, day);
        // Time word 18060 is 36120 s, so the first update is placed at 36300 s. A header exactly
        // on a mark, such as 36000 s, also moves on to 36300 s.
        seconds_ = 2L * timeWord;
        // The first scheduled update falls on the next five-minute mark.
        nextCycle_ = (seconds_ / CycleSeconds + 1) * CycleSeconds;
        Emit(HeaderRecord, 0, LocalTimeOfDayCount(*day_, seconds_), LogHeaderSize);
        return true;
    }

    bool Update(int mask) {
        if ((mask & ~logbit::All) != 0)
            return Fail("damaged record (first byte " + std::to_string(mask) +
                        " is neither a header nor a change mask)");
        // The mask byte plus its groups: mask 80 (sector and temperatures) needs 1 + 1 + 2 = 4
        // bytes.
        std::size_t size = 1;
        for (int bit : {logbit::GustSector, logbit::Gust})
            if (mask & bit) size += 1;
        for (int bit : {logbit::Temperatures, logbit::Rain, logbit::Pressure, logbit::Humidities})
            if (mask & bit) size += 2;
        if (!Need(size, "update")) return false;

        std::size_t at = pos_ + 1;
        LogValues& v = values_;
        if (mask & logbit::GustSector) {
            // Checked before any value is changed, and pos_ still points at the mask byte, so the
            // error names the record's start.
            if (!ValidSector(Byte(at))) return Fail("damaged update record (gust sector)");
            v.gustSector = Byte(at++);
        }
        if (mask & logbit::Gust) v.gustKmh = Byte(at++);
        if (mask & logbit::Temperatures) {
            v.outdoorF = Byte(at) - 56;
            v.indoorF = Byte(at + 1) - 56;
            at += 2;
        }
        if (mask & logbit::Rain) {
            v.rainToday = Word(at);
            at += 2;
        }
        if (mask & logbit::Pressure) {
            int pressure = Word(at);
            // Missing pressure is 0 in an update but 0xFFFF in a header, so the two decoders test
            // different markers.
            v.pressureHundredths = pressure == 0 ? std::nullopt : std::optional<int>(pressure);
            at += 2;
        }
        if (mask & logbit::Humidities) SetHumidities(at);

        // Updates ahead of the first header still give rows, but without a time.
        std::optional<LocalTime> when;
        if (day_) {
            when = LocalTimeOfDayCount(*day_, nextCycle_);
            nextCycle_ += CycleSeconds;
        }
        Emit(UpdateRecord, mask, when, size);
        return true;
    }

    void SetHumidities(std::size_t at) {
        auto humidity = [](int b) {
            return b == LogMissingByte ? std::nullopt : std::optional<int>(b);
        };
        values_.humidity = humidity(Byte(at));
        values_.secondHumidity = humidity(Byte(at + 1));
    }

    void Emit(bool header, int mask, std::optional<LocalTime> when, std::size_t size) {
        LogRow row;
        row.header = header;
        // The offset is taken before pos_ moves past the record.
        row.offset = static_cast<long>(pos_);
        row.mask = mask;
        row.when = when;
        row.values = values_;
        result_.rows.push_back(std::move(row));
        pos_ += size;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    LogValues values_;
    // Empty until a header has been decoded; each later header sets the day and restarts the cycle
    // count.
    std::optional<long> day_;
    long seconds_ = 0;
    long nextCycle_ = 0;
    LogReadResult result_;
};

}  // namespace

// The rows hold copied numbers, so the bytes need to live only for this call.
LogReadResult ReadWeatherLog(std::string_view bytes) { return LogParser(bytes).Run(); }

}  // namespace vtl
