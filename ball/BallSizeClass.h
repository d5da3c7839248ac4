#pragma once
// BallSizeClass: the facts of one ball size. A ball code's unit digit 1..5 picks the class (codes
// 1-5, 11-15, ..., 51-55); the class decides the sprite's size, the flight's radius and release
// spacing, the contact tolerances and the launch line's offset. The game applies a class with
// Volley::ChangeBallSize; the flight's and the guide's tests read the same rows.

#include <array>

#include "ball/flight/ContactMerging.h"

struct BallSizeClass {
    int sizeClass;                        // 1..5
    int spriteSize;                       // m_size_1..5: the ball sprite's width and height, pixels
    float sizeCode;                       // m_scale_1..5
    float radius;                         // BALL_RADIUS_20 .. _36
    float fireCycle;                      // BALL_FIRE_CYCLE_20 .. _36: travel that releases the next ball
    int containerYDiff;                   // m_container_y1..5_diff: the launch line below m_container_y
    float checkPart0;                     // BALL_RADIUS_Check_Part0_20 .. _36
    float checkPart1;                     // BALL_RADIUS_Check_Part1_20 .. _36
    ContactMerging::Tolerances tolerances;  // BALL_RADIUS_Check_Part_N0_2, _N0_3, _N0_3_1, _N0_4 (_20 .. _36)
    float groupRange;                     // BallGroupCheck_Range_20 .. _36
    float groupRange2;                    // BallGroupCheck_Range2_20 .. _36
    float groupRange3;                    // BallGroupCheck_Range3_20 .. _36

    // The record of a class 1..5; none for another number.
    static constexpr const BallSizeClass* Of(int sizeClass);
};

inline constexpr std::array<BallSizeClass, 5> kBallSizeClasses = {{
    {1, 24, 1.5f, 0.021875f, 0.09f, -12, 0.01875f, 0.0203125f, {0.021875f, 0.024375f, 0.0065625f, 0.028125f},
     0.0043f, 0.0021f, 0.0065f},
    {2, 28, 1.7f, 0.025f, 0.09f, -14, 0.021875f, 0.0234375f, {0.02625f, 0.02925f, 0.007875f, 0.03375f},
     0.0051f, 0.0025f, 0.0077f},
    {3, 32, 1.9f, 0.028125f, 0.09f, -16, 0.025f, 0.0265625f, {0.030625f, 0.034125f, 0.0091875f, 0.039375f},
     0.006f, 0.003f, 0.009f},
    {4, 36, 2.1f, 0.03125f, 0.11f, -18, 0.028125f, 0.0296875f, {0.035f, 0.039f, 0.0105f, 0.045f},
     0.0068f, 0.0034f, 0.01f},
    {5, 40, 2.3f, 0.034375f, 0.12f, -20, 0.03125f, 0.0328125f, {0.039375f, 0.043875f, 0.0118125f, 0.050625f},
     0.0076f, 0.0038f, 0.011f},
}};

constexpr const BallSizeClass* BallSizeClass::Of(int sizeClass) {
    return sizeClass >= 1 && sizeClass <= 5 ? &kBallSizeClasses[static_cast<std::size_t>(sizeClass - 1)] : nullptr;
}
