#pragma once
// CombineCast: the contact record of one circle cast of a ball step or of the aim guide. Up to three
// brick hits of the cast (hit, brick, object name and position per slot) and the verdict of the merge
// test (ContactMerging): whether two bricks act as one face, and whether they form a diagonal pair.
// Zeroed for every step (Reset keeps the names' storage, so a step allocates nothing).

#include <string>

#include "platform/engine/Math.h"
#include "platform/physics2d/CastHit.h"

class Brick;

class CombineCast {
public:
    physics2d::CastHit info_1, info_2, info_3;
    engine::Vec3 pos_1, pos_2, pos_3;
    std::string name_1, name_2, name_3;
    Brick* brick_1 = nullptr;
    Brick* brick_2 = nullptr;
    Brick* brick_3 = nullptr;
    bool hit_1 = false;
    bool hit_2 = false;
    engine::Vec3 newmin, newmax;  // not used by the flight
    engine::Vec3 newhitnormal;
    int hitorder = 0;  // 1 when two bricks act as one face
    bool use_combine_case = false;
    bool use_combine_case_three = false;  // never set
    bool checkswap = false;               // never set
    int checkswap3 = 0;                   // never set
    bool diagonal_group = false;
    bool diagonal_linegroup = false;

    void Reset() {
        info_1 = info_2 = info_3 = physics2d::CastHit{};
        pos_1 = pos_2 = pos_3 = engine::Vec3{};
        name_1.clear();
        name_2.clear();
        name_3.clear();
        brick_1 = brick_2 = brick_3 = nullptr;
        hit_1 = hit_2 = false;
        newmin = newmax = newhitnormal = engine::Vec3{};
        hitorder = 0;
        use_combine_case = use_combine_case_three = checkswap = false;
        checkswap3 = 0;
        diagonal_group = diagonal_linegroup = false;
    }
};
