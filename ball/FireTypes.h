#pragma once
// FireTypes: how a turn's N balls are shared out over the ball objects of a volley. At most 100
// objects leave; with N above 100 each object carries floor(N / 100) balls or one more, the larger
// ones first, so that the objects together carry exactly N. N = 150 gives 50 objects of 2 and 50 of
// 1; N = 250 gives 50 of 3 and 50 of 2.
//
// The table is kept for the types 1..50 like the game always had (5,000 balls), and goes on beyond
// that: N = 5001 makes 99 objects of 50 and one of 51, so no turn's count is ever lost. A volley
// always fires at least one ball (VolleyBalls).

#include <array>

class FireTypes {
public:
    // m_ballmaxcount1: ball objects per volley.
    static constexpr int kMaxObjects = 100;
    // m_fireball_type_Max: the types the table always holds.
    static constexpr int kTableTypes = 50;

    // The balls a volley of a turn's `ballCount` fires: at least 1, since a volley ends only when a
    // ball has landed.
    static constexpr int VolleyBalls(int ballCount) { return ballCount < 1 ? 1 : ballCount; }

    // CalCulateFireBallCount: rebuilds the table for a volley of VolleyBalls(`ballCount`) balls.
    void Calculate(int ballCount);
    // GetNextFireBallType: takes one object of the largest type left and returns its type; 1 when
    // none is left.
    int TakeNext();
    // GetNextFireBallType2: the same without taking it.
    int PeekNext() const;
    // Objects of `type` still to leave (0 for a type the table does not hold).
    int Count(int type) const;
    // Objects still to leave, over every type.
    int ObjectsLeft() const;
    // The largest type this volley uses (1 before any Calculate).
    int LargestType() const { return upperType; }

private:
    // At most two types are ever in use: the lower one and the one above it.
    int lowerType = 1;
    int lowerCount = 0;
    int upperType = 1;
    int upperCount = 0;
};
