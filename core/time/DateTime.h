#pragma once
// A calendar date-time with ticks of 100 ns since 0001-01-01 00:00 and a kind: a local time from the
// device clock, or a time without a zone. Records keep it as text (date text or tick text) and the
// preference store keeps it as a 64-bit value whose top two bits hold the kind.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class DateTimeKind { Unspecified, Local };

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00, the device clock's epoch.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind(kind) {}

    // None when a part is out of range (month 13, 30 February, hour 24, year 0 or 10000).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    // A date known to be valid (constants such as 1900-01-01).
    static DateTime Calendar(int year, int month, int day);

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight of the same calendar day, same kind.
    DateTime Date() const;

    DateTime AddTicks(std::int64_t delta) const { return DateTime(ticks + delta, kind); }
    DateTime AddDays(int days) const { return AddTicks(days * TicksPerDay); }

    // Like the clock itself, comparisons look at the ticks only, not the kind.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }

    // The one date text of the records: "MM/dd/yyyy HH:mm:ss", the same on every device locale.
    std::string ToDateText() const;
    // Reads "MM/dd/yyyy HH:mm:ss" and "yyyy-MM-dd HH:mm:ss"; none for anything else.
    static std::optional<DateTime> ParseDateText(std::string_view text);

    // The tick count in decimal.
    std::string ToTickText() const;
    // A decimal tick count in range; none for anything else.
    static std::optional<DateTime> ParseTickText(std::string_view text);

    // The 64-bit stored form: a local time is kept as UTC ticks with the kind bits 10, a time without
    // a zone as its own ticks with the bits 00.
    std::int64_t ToBinary() const;
    // 0 reads as the earliest date-time.
    static DateTime FromBinary(std::int64_t value);

    // The device's local time now (a local date-time).
    static DateTime Now();
    // Coordinated universal time now (a date-time without a zone): ad ages, server ticks.
    static DateTime UtcNow();

    // Tests inject the device: the clock gives local time now; the zone gives the UTC offset in ticks
    // at a UTC instant. An empty function restores the real device.
    static void SetClock(std::function<DateTime()> clock);
    static void SetZone(std::function<std::int64_t(std::int64_t utcTicks)> utcOffsetAt);
    static void SetUtcClock(std::function<DateTime()> clock);

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};
