#pragma once
// ContactMerging: when one circle cast touches two bricks near the point where they meet, decides
// whether the two act as one flat face (one bounce with the first contact's normal, both bricks hit)
// or as a diagonal pair (the bounce adds the reflection off the second brick). A naive bounce off
// either one alone would send the ball into the seam.
//
// The decision is a fixed table over the first brick's corner nearest to the first contact, and the
// two bricks' shape codes (0 square, 1..4 the right triangles lacking the top-right, bottom-right,
// bottom-left, top-left corner). Each entry names where the second brick must sit (its corner on
// that corner) and which of five small geometric tests of the two contact centres decides.
// Stateless; used by the ball flight and the aim guide.

#include <array>
#include <span>

#include "platform/engine/Math.h"
#include "platform/physics2d/Aabb.h"
#include "platform/physics2d/CastHit.h"

class CombineCast;

class ContactMerging {
public:
    // The merge tolerances of the ball size in use (BALL_RADIUS_Check_Part_N0_2, _N0_3, _N0_3_1, _N0_4).
    struct Tolerances {
        float n0_2 = 0.01640625f;
        float n0_3 = 0.01640625f;
        float n0_3_1 = 0.01640625f;
        float n0_4 = 0.01640625f;
    };

    // Corners of a brick's bounds, numbered as the table is.
    enum Corner : int { TL = 1, BL = 2, TR = 3, BR = 4 };

    // What the test reads of the two bricks and the two contacts.
    struct Input {
        physics2d::Aabb bounds1, bounds2;
        int shape1 = 0, shape2 = 0;
        engine::Vec2 c1, c2;  // contact centres: the cast circle's centre at each contact
    };
    struct Verdict {
        Corner nearest = TL;
        bool combine = false;       // use_combine_case
        bool diagonal = false;      // diagonal_group
        bool diagonalLine = false;  // diagonal_linegroup
    };

    // An (index, distance) pair and its exchange sort, ascending, equal distances in their order.
    struct sort_dis_ball_to_block {
        int m_index = 0;
        float m_distance = 0.0f;
        sort_dis_ball_to_block() = default;
        sort_dis_ball_to_block(int index, float distance) : m_index(index), m_distance(distance) {}
    };
    static void Sort(std::span<sort_dis_ball_to_block> pairs);

    // The merge test on a contact record: reads brick_1 and brick_2 (their colliders are the two
    // hits' colliders) and writes hitorder, newhitnormal, use_combine_case, diagonal_group and
    // diagonal_linegroup. Nothing is written when a brick or a hit's collider is missing.
    static void CheckDistance_New(const physics2d::CastHit& hitinfo1, const physics2d::CastHit& hitinfo2,
                                  CombineCast& record, const Tolerances& tolerances);
    // The same decision on plain values.
    static Verdict Decide(const Input& input, const Tolerances& tolerances);

    // The five tests, each on both points against the target t.
    // X: |tx - px| > N0_3_1 and taxicab distance < N0_2.
    static bool CheckGroup_Point_XY_1(engine::Vec2 target, engine::Vec2 p1, engine::Vec2 p2, const Tolerances& t);
    // Y: |ty - py| > N0_3_1 and taxicab distance < N0_2.
    static bool CheckGroup_Point_XY_2(engine::Vec2 target, engine::Vec2 p1, engine::Vec2 p2, const Tolerances& t);
    // 3: both offsets > N0_3_1 and taxicab distance < N0_3.
    static bool CheckGroup_Point_XY2(engine::Vec2 target, engine::Vec2 p1, engine::Vec2 p2, const Tolerances& t);
    // 4: both offsets > N0_3_1 and taxicab distance < N0_4.
    static bool CheckGroup_Point_XY3(engine::Vec2 target, engine::Vec2 p1, engine::Vec2 p2, const Tolerances& t);
    // B1..B4: false exactly when both points lie strictly inside one quadrant around `standard`
    // (1 left and above, 2 right and above, 3 right and below, 4 left and below).
    static bool CheckIsBallBackGround(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 standard, int check_dir);

    static engine::Vec2 CornerOf(const physics2d::Aabb& bounds, Corner corner);
    // The corner of `bounds` nearest to `point` (the lower number on a tie).
    static Corner NearestCorner(const physics2d::Aabb& bounds, engine::Vec2 point);
};
