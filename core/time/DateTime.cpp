/*
 * Keeps a date-time as one count of ticks since 0001-01-01 and derives the calendar fields from it
 * with Gregorian day arithmetic. Parts and date texts enter through FromParts, which checks their
 * ranges; tick texts and binary values do not pass through it. A local reading is written as its
 * UTC instant plus a marker bit, so writing and reading both ask UtcOffsetAt for the offset.
 * Clock, UtcClock and Zone hold overrides for the whole process without a lock; while one is
 * empty, the device's own time or zone is used.
 */
#include "core/time/DateTime.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace {

// 1969 years of 365 days plus 477 leap days.
constexpr std::int64_t DaysFrom0001To1970 = 719'162;
// The sign bit of the 64-bit value, so a stored local reading is negative.
constexpr std::int64_t LocalKindBit = static_cast<std::int64_t>(0x8000000000000000ULL);
constexpr std::int64_t TicksMask = 0x3FFFFFFFFFFFFFFFLL;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-day algorithm).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day at the very end: January and February
    // belong to the year before.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // March counts as month 0 and February as 11. The fraction gives the days before the month:
    // April (1) gives 155 / 5 = 31, May (2) gives 308 / 5 = 61.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719'468 is the distance from 0000-03-01 to 1970-01-01, so 1970-01-01 itself comes out as 0.
    return era * 146'097 + dayOfEra - 719'468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, going from era to year, day of the year and month, again with
// years that start in March.
Civil CivilFromDays(std::int64_t days) {
    days += 719'468;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    // The leap days are taken out before dividing by 365. On the last day of an era, 146'096 - 100
    // + 4 - 1 = 145'999 gives year 399; without the last term it would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Finds the March-based month: day 60 gives 302 / 153 = 1, April, and day 61 gives 307 / 153 =
    // 2, May.
    const std::int64_t monthPart = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthPart + 2) / 5 + 1);
    const int month = static_cast<int>(monthPart < 10 ? monthPart + 3 : monthPart - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2);
    return {static_cast<int>(year), month, day};
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::TicksPerDay - DaysFrom0001To1970); }

std::int64_t SecondOfDay(std::int64_t ticks) { return (ticks % DateTime::TicksPerDay) / DateTime::TicksPerSecond; }

std::int64_t SystemUtcOffsetAt(std::int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
    std::tm local{};
    // When the system cannot convert the time, the offset is 0 and local time equals UTC.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

std::int64_t SystemUtcTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds, hence the division; the system clock counts from 1970, hence the
    // added epoch.
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

DateTime SystemNow() {
    const std::int64_t utcTicks = SystemUtcTicks();
    return DateTime(utcTicks + SystemUtcOffsetAt(utcTicks), DateTimeKind::Local);
}

// The static is built on first use, so a clock can be set even while other globals are still being
// initialised.
std::function<DateTime()>& Clock() {
    static std::function<DateTime()> clock;
    return clock;
}

std::function<DateTime()>& UtcClock() {
    static std::function<DateTime()> clock;
    return clock;
}

std::function<std::int64_t(std::int64_t)>& Zone() {
    static std::function<std::int64_t(std::int64_t)> zone;
    return zone;
}

std::int64_t UtcOffsetAt(std::int64_t utcTicks) { return Zone() ? Zone()(utcTicks) : SystemUtcOffsetAt(utcTicks); }

// Reads exactly `digits`..`maxDigits` decimal digits at `position`.
std::optional<int> ReadNumber(std::string_view text, std::size_t& position, std::size_t minDigits, std::size_t maxDigits) {
    std::size_t end = position;
    while (end < text.size() && end - position < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
    if (end - position < minDigits) return std::nullopt;
    int value = 0;
    // The result needs no check: the range holds only digits, and the callers ask for four at
    // most, which fit an int.
    std::from_chars(text.data() + position, text.data() + end, value);
    position = end;
    return value;
}

bool ReadSeparator(std::string_view text, std::size_t& position, char separator) {
    if (position >= text.size() || text[position] != separator) return false;
    ++position;
    return true;
}

void AppendPadded(std::string& out, int value, int width) {
    char buffer[8];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    // 7 at width 2 becomes "07"; a value wider than the width is written whole.
    for (int pad = width - static_cast<int>(end - buffer); pad > 0; --pad) out.push_back('0');
    out.append(buffer, end);
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    // The month is checked before DaysInMonth uses it as an array index, so the order of these
    // tests matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, month, day) + DaysFrom0001To1970;
    const std::int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * TicksPerSecond, kind);
}

// An impossible date such as 30 February gives the default DateTime instead of an error.
DateTime DateTime::Calendar(int year, int month, int day) { return FromParts(year, month, day).value_or(DateTime()); }

int DateTime::Year() const { return CivilOf(ticks).year; }
int DateTime::Month() const { return CivilOf(ticks).month; }
int DateTime::Day() const { return CivilOf(ticks).day; }
int DateTime::Hour() const { return static_cast<int>(SecondOfDay(ticks) / 3600); }
int DateTime::Minute() const { return static_cast<int>(SecondOfDay(ticks) / 60 % 60); }
int DateTime::Second() const { return static_cast<int>(SecondOfDay(ticks) % 60); }
DateTime DateTime::Date() const { return DateTime(ticks - ticks % TicksPerDay, kind); }

// Writes month first, as in "03/07/2024 09:05:00". Fractions of a second are lost, so ToTickText
// is the exact form.
std::string DateTime::ToDateText() const {
    const Civil civil = CivilOf(ticks);
    std::string text;
    text.reserve(19);
    AppendPadded(text, civil.month, 2);
    text.push_back('/');
    AppendPadded(text, civil.day, 2);
    text.push_back('/');
    AppendPadded(text, civil.year, 4);
    text.push_back(' ');
    AppendPadded(text, Hour(), 2);
    text.push_back(':');
    AppendPadded(text, Minute(), 2);
    text.push_back(':');
    AppendPadded(text, Second(), 2);
    return text;
}

// A slash anywhere selects month/day/year, otherwise year-month-day is expected. Month, day and
// hour may have one digit, minute and second need two, and nothing may follow the seconds.
std::optional<DateTime> DateTime::ParseDateText(std::string_view text) {
    std::size_t position = 0;
    std::optional<int> year, month, day;
    if (text.find('/') != std::string_view::npos) {
        month = ReadNumber(text, position, 1, 2);
        if (!month || !ReadSeparator(text, position, '/')) return std::nullopt;
        day = ReadNumber(text, position, 1, 2);
        if (!day || !ReadSeparator(text, position, '/')) return std::nullopt;
        year = ReadNumber(text, position, 4, 4);
    } else {
        year = ReadNumber(text, position, 4, 4);
        if (!year || !ReadSeparator(text, position, '-')) return std::nullopt;
        month = ReadNumber(text, position, 1, 2);
        if (!month || !ReadSeparator(text, position, '-')) return std::nullopt;
        day = ReadNumber(text, position, 1, 2);
    }
    if (!year || !ReadSeparator(text, position, ' ')) return std::nullopt;
    const std::optional<int> hour = ReadNumber(text, position, 1, 2);
    if (!hour || !ReadSeparator(text, position, ':')) return std::nullopt;
    const std::optional<int> minute = ReadNumber(text, position, 2, 2);
    if (!minute || !ReadSeparator(text, position, ':')) return std::nullopt;
    const std::optional<int> second = ReadNumber(text, position, 2, 2);
    if (!second || position != text.size()) return std::nullopt;
    // The digits are read but not yet checked for range; FromParts turns "02/30/2024 00:00:00"
    // into none.
    return FromParts(*year, *month, *day, *hour, *minute, *second);
}

std::string DateTime::ToTickText() const { return std::to_string(ticks); }

std::optional<DateTime> DateTime::ParseTickText(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end refuses trailing characters, so "12x" is not read as 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value > MaxTicks) return std::nullopt;
    return DateTime(value);
}

std::int64_t DateTime::ToBinary() const {
    if (kind != DateTimeKind::Local) return ticks;
    // The offset of a local reading is the one in force at its UTC instant; one correction step
    // finds it also next to a change of summer time.
    std::int64_t utc = ticks - UtcOffsetAt(ticks);
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30 before the change first
    // gives 23:30 with +2; the offset at 23:30 is +1, which gives the right 00:30.
    utc = ticks - UtcOffsetAt(utc);
    return DateTime(utc).ticks | LocalKindBit;
}

DateTime DateTime::FromBinary(std::int64_t value) {
    const std::int64_t storedTicks = value & TicksMask;
    if ((value & LocalKindBit) == 0) return DateTime(storedTicks);
    // The offset is looked up at the stored UTC instant, so a value saved in one zone and read in
    // another shows the new zone's local time.
    return DateTime(storedTicks + UtcOffsetAt(storedTicks), DateTimeKind::Local);
}

DateTime DateTime::Now() { return Clock() ? Clock()() : SystemNow(); }

DateTime DateTime::UtcNow() { return UtcClock() ? UtcClock()() : DateTime(SystemUtcTicks()); }

// Passing an empty function brings the device clock back. UtcNow is not affected; it has its own
// override.
void DateTime::SetClock(std::function<DateTime()> clock) { Clock() = std::move(clock); }

void DateTime::SetUtcClock(std::function<DateTime()> clock) { UtcClock() = std::move(clock); }

void DateTime::SetZone(std::function<std::int64_t(std::int64_t)> utcOffsetAt) { Zone() = std::move(utcOffsetAt); }
