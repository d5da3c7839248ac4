/*
 * Checks the lookup from country code to flag number in both directions: a fixed list of codes
 * must give known numbers, and the codes listed for each number must lead back to that number.
 * Codes that match nothing give 255.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/tables/FlagTable.h"

TEST(FlagTable, CountryCodeToFlagNumber) {
    const std::pair<const char*, int> cases[] = {
        {"KR", 18}, {"KOR", 18}, {"GB", 103}, {"UK", 103}, {"GBR", 103}, {"GR", 5}, {"EL", 5},
        {"GH", 0},  {"HK", 175}, {"HKG", 175},
        // Two-letter codes added for the numbers that had only three-letter ones.
        {"GD", 4},  {"GRD", 4},  {"NA", 8},   {"NAM", 8},  {"NG", 9}, {"NGA", 9}, {"ZA", 10}, {"ZAF", 10},
        {"MT", 44}, {"MLT", 44},
        // Unknown, lower case or empty: no flag.
        {"kr", 255}, {"XX", 255}, {"", 255}, {"KORE", 255},
    };
    for (const auto& [code, number] : cases) EXPECT_EQ(FlagTable::FindFlag(code), number) << code;
}

TEST(FlagTable, EveryNumberHasACodeAndNoCodeTwoNumbers) {
    std::set<std::string_view> seen;
    for (int number = 0; number < FlagTable::flagCount; ++number) {
        const auto codes = FlagTable::CodesOf(number);
        EXPECT_FALSE(codes.empty()) << number;
        for (const auto code : codes) {
            // insert returns false for a code already in the set, whether it came from this number
            // or an earlier one, so a code listed twice fails here.
            EXPECT_TRUE(seen.insert(code).second) << code;
            EXPECT_EQ(FlagTable::FindFlag(code), number) << code;
        }
    }
    EXPECT_TRUE(FlagTable::CodesOf(FlagTable::noFlag).empty());
}
