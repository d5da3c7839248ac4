#pragma once
// Stars earned on one stage: the best star count (0..3) of that stage number.

struct StageStar {
    int stagename = 0;
    int clearstar = 0;

    friend bool operator==(const StageStar&, const StageStar&) = default;
};
