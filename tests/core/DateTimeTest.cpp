/*
 * Checks the calendar arithmetic of DateTime, its three stored forms (date text, tick text and a
 * binary number) and its replaceable clock and time zone. Ticks count from the start of year 1, so
 * a default DateTime is tick 0. The binary form is the one that depends on the zone: a local time
 * is stored in UTC and converted back on reading. Zone and clock are shared by the whole process,
 * so a test that replaces one must put it back.
 */
#include "core/time/DateTime.h"

#include <gtest/gtest.h>

namespace {

// One hour in ticks, the unit in which zone offsets are given.
constexpr std::int64_t Hour = DateTime::TicksPerSecond * 3600;

// Puts the device in a fixed time zone for one test.
class FixedZone {
public:
    // The offset is what local time is ahead of UTC, and it is the same for every moment, so no
    // daylight saving applies.
    explicit FixedZone(std::int64_t offset) {
        DateTime::SetZone([offset](std::int64_t) { return offset; });
    }
    // Goes back to the device's own zone, not to a FixedZone set earlier. Once an inner one ends,
    // the outer one is no longer in force.
    ~FixedZone() { DateTime::SetZone(nullptr); }
};

TEST(DateTimeTest, CalendarPartsAndTicks) {
    // 1900-01-01 is the ranking nickname's "never"; its tick count is fixed by the clock's epoch.
    const DateTime never = DateTime::Calendar(1900, 1, 1);
    EXPECT_EQ(never.Ticks(), 599'266'080'000'000'000);
    EXPECT_EQ(DateTime::Calendar(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime().Ticks(), 0);

    const DateTime leapDay = *DateTime::FromParts(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(leapDay.Year(), 2024);
    EXPECT_EQ(leapDay.Month(), 2);
    EXPECT_EQ(leapDay.Day(), 29);
    EXPECT_EQ(leapDay.Hour(), 23);
    EXPECT_EQ(leapDay.Minute(), 59);
    EXPECT_EQ(leapDay.Second(), 58);
    // Two seconds after 23:59:58 on 29 February is midnight of 1 March, and Date drops the time of
    // day.
    EXPECT_EQ(leapDay.AddTicks(2 * DateTime::TicksPerSecond).Date(), DateTime::Calendar(2024, 3, 1));

    // Parts that name no real moment give no value instead of rolling over. 1900 is no leap year,
    // because a century must be divisible by 400.
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(1900, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(2024, 13, 1));
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24, 0, 0));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
}

// The text is written as month/day/year with leading zeros. Reading also takes single digits and
// year-month-day, but the time is required and AM or PM is refused. 13/01/2023 is refused too; it
// is not taken as day first.
TEST(DateTimeTest, DateTextIsTheSameOnEveryDevice) {
    EXPECT_EQ(DateTime::FromParts(2023, 7, 4, 9, 5, 3)->ToDateText(), "07/04/2023 09:05:03");
    EXPECT_EQ(DateTime().ToDateText(), "01/01/0001 00:00:00");

    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"07/04/2023 09:05:03", DateTime::FromParts(2023, 7, 4, 9, 5, 3)},
        {"7/4/2023 9:05:03", DateTime::FromParts(2023, 7, 4, 9, 5, 3)},
        {"2023-07-04 09:05:03", DateTime::FromParts(2023, 7, 4, 9, 5, 3)},
        {"01/01/0001 00:00:00", DateTime()},
        {"12/31/9999 23:59:59", DateTime::FromParts(9999, 12, 31, 23, 59, 59)},
        {"", std::nullopt},
        {"02/30/2023 00:00:00", std::nullopt},
        {"07/04/2023", std::nullopt},
        {"07/04/2023 09:05:03 PM", std::nullopt},
        {"1900-01-01 AM 12:00:00", std::nullopt},
        {"2023.07.04 09:05:03", std::nullopt},
        {"13/01/2023 00:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::ParseDateText(c.text), c.expected);
    }
}

TEST(DateTimeTest, TickText) {
    const DateTime time(638'000'000'123'456'789);
    EXPECT_EQ(time.ToTickText(), "638000000123456789");
    EXPECT_EQ(DateTime::ParseTickText("638000000123456789"), time);
    EXPECT_EQ(DateTime::ParseTickText("0"), DateTime());
    // The whole text must be digits, so a sign, a leading space or a trailing letter refuses it.
    // The last one has 20 digits and does not fit into 64 bits.
    for (const char* bad : {"", "-1", "12x", " 5", "1900-01-01 AM 12:00:00", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::ParseTickText(bad));
    }
}

// In a zone 9 hours ahead, 09:00 local is midnight UTC, and that is what is stored. Read in a zone
// 1 hour ahead, the same number gives 01:00.
TEST(DateTimeTest, StoredFormKeepsTheKindAndTheInstant) {
    const FixedZone seoul(9 * Hour);
    const DateTime local = DateTime::FromParts(2023, 7, 4, 9, 0, 0, DateTimeKind::Local).value();
    const std::int64_t stored = local.ToBinary();
    // A local time is kept as UTC ticks with the top bits 10.
    EXPECT_EQ(static_cast<std::uint64_t>(stored) >> 62, 2u);
    // The mask removes the two top bits, which hold the kind, and leaves the UTC ticks.
    EXPECT_EQ(stored & 0x3FFFFFFFFFFFFFFFLL, local.Ticks() - 9 * Hour);
    EXPECT_EQ(DateTime::FromBinary(stored), local);
    EXPECT_EQ(DateTime::FromBinary(stored).Kind(), DateTimeKind::Local);

    // A time without a kind has both top bits clear, so its stored form equals its ticks and no
    // zone is applied.
    const DateTime plain(local.Ticks());
    EXPECT_EQ(plain.ToBinary(), plain.Ticks());
    EXPECT_EQ(DateTime::FromBinary(plain.ToBinary()).Kind(), DateTimeKind::Unspecified);

    // 0 stands for never.
    EXPECT_EQ(DateTime::FromBinary(0), DateTime());

    // The same stored value read in another zone is the same instant in that zone's local time.
    const FixedZone otherZone(1 * Hour);
    EXPECT_EQ(DateTime::FromBinary(stored).Hour(), 1);
}

TEST(DateTimeTest, InjectedClock) {
    const DateTime fixed = DateTime::FromParts(2024, 1, 2, 3, 4, 5, DateTimeKind::Local).value();
    DateTime::SetClock([fixed] { return fixed; });
    EXPECT_EQ(DateTime::Now(), fixed);
    // Null brings back the device clock. The check before it is an EXPECT, so this line is reached
    // even if that check fails, and later tests do not inherit the fixed time.
    DateTime::SetClock(nullptr);
    EXPECT_GT(DateTime::Now(), fixed);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
}

}  // namespace
