#pragma once
// Country flags of the ranking: a flag number 0..175 names a country, 255 none. The device
// locale's country code picks the number.

#include <string_view>
#include <vector>

class FlagTable {
public:
    static constexpr int noFlag = 255;
    static constexpr int flagCount = 176;

    // Exact, case-sensitive match of a two- or three-letter code; noFlag when unknown.
    static int FindFlag(std::string_view countryCode);
    // Every code of a flag number, in table order (empty for a number outside the table).
    static std::vector<std::string_view> CodesOf(int number);
};
