#pragma once
// The languages of the String table's text columns, in column order.

#include <cstdint>

enum class Language : std::int32_t {
    English = 0,
    Korean = 1,
    Japanese = 2,
    ChineseSimplified = 3,
    ChineseTraditional = 4,
    French = 5,
    German = 6,
    Russian = 7,
    Thai = 8,
    Vietnamese = 9,
    Italian = 10,
    Portuguese = 11,
    Spanish = 12,
    Indonesian = 13,
    Count = 14,
};
