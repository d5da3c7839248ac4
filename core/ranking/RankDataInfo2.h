#pragma once
// One row of a ranking list, as the ranking server sends it and the ranking screens show it.

#include <string>

struct RankDataInfo2 {
    int Rank = 0;
    int Stage = 0;
    int Star = 0;
    int Flag = 0;
    std::string NickName;

    friend bool operator==(const RankDataInfo2&, const RankDataInfo2&) = default;
};
