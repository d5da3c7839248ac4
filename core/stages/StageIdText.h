#pragma once
// The stage number as events and records name it: at least four digits ("0012", "12000").

#include <cstdio>
#include <string>

inline std::string StageIdText(int stage) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", stage);
    return digits;
}
