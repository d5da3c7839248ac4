/*
 * Works out ball counts from plain values: a new game's start count, the brick-pass bonus and the
 * volley's total. The pass count stays an unrounded float until the volley's sum, where the one
 * rounding down happens. Nothing is stored between calls.
 */
#include "play/TurnBallCount.h"

#include <array>
#include <cmath>

namespace turn_ball_count {

namespace {

struct StartBand {
    int lastStage;
    int balls;
};

// The first 40 stages start with more balls than the band after them.
constexpr std::array<StartBand, 9> kStartBands = {{
    {40, 60},
    {180, 57},
    {200, 63},
    {400, 69},
    {600, 80},
    {880, 92},
    {1060, 103},
    {1240, 115},
    {1420, 120},
}};
constexpr int kBallsAboveLastBand = 132;

constexpr std::array<float, 6> kPassMultipliers11 = {2.8f, 3.22f, 3.64f, 4.06f, 4.48f, 4.9f};
constexpr std::array<float, 4> kPassMultipliers9 = {2.8f, 3.5f, 4.2f, 4.9f};

}  // namespace

int StageStartBalls(int stagenum) {
    // The first band that reaches the stage wins, so the table must stay in ascending order: stage
    // 40 gives 60, stage 41 gives 57.
    for (const StartBand& band : kStartBands) {
        if (stagenum <= band.lastStage) return band.balls;
    }
    return kBallsAboveLastBand;
}

std::optional<int> StartBalls(PlayMode gamemode, int stagenum) {
    switch (gamemode) {
        case PlayMode::Stage: return StageStartBalls(stagenum);
        case PlayMode::HundredBall: return 100;
        case PlayMode::Classic: return 1;
    }
    return std::nullopt;
}

int BoughtPlusBalls(int basicBallCount) { return 3 * basicBallCount; }
int VideoPlusBalls(int basicBallCount) { return basicBallCount; }

std::optional<float> PassMultiplier(const BoardFamily& family, int passLines) {
    // The tables start at two lines, so four lines read entry 2: 4.2 on the nine-column board.
    const int index = passLines - 2;
    if (index < 0) return std::nullopt;
    if (family.IsEleven()) {
        if (index >= static_cast<int>(kPassMultipliers11.size())) return std::nullopt;
        return kPassMultipliers11[static_cast<std::size_t>(index)];
    }
    if (index >= static_cast<int>(kPassMultipliers9.size())) return std::nullopt;
    return kPassMultipliers9[static_cast<std::size_t>(index)];
}

float PassBallCount(const BoardFamily& family, int passLines, int baseCount) {
    const std::optional<float> multiplier = PassMultiplier(family, passLines);
    const float base = static_cast<float>(baseCount);
    if (!multiplier) return base;
    // The float variable fixes single precision: 60 x 2.8f lies just under 168 and rounds up to
    // it, where a wider type would later floor to 167.
    const float product = *multiplier * base;
    return product;
}

int VolleyBallCount(float lineDestroyBalls, float passBallCount, int boughtBalls) {
    // Fractions survive into this sum and can matter: a pass count just under 252 plus 180 bought
    // balls rounds to 432 in single precision, while flooring first would give 431.
    const float withBought = passBallCount + static_cast<float>(boughtBalls);
    const float total = lineDestroyBalls + withBought;
    return static_cast<int>(std::floor(total));
}

}  // namespace turn_ball_count
