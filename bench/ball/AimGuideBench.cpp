// One frame of the aim guide on a full 11 x 14 board between the three walls: a Draw from the
// launch line, averaged over aims across the floor and the whole aim range. The guide's casts stop
// where the drawing is decided; "whole" walks both casts their full length, as the guide once did.

#include <benchmark/benchmark.h>

#include <vector>

#include "ball/guide/AimAngle.h"
#include "ball/guide/AimGuide.h"
#include "tests/ball/BallBoard.h"

namespace {

using ball_testing::BallBoard;
using ball_testing::kCell;
using ball_testing::kUnit;

struct Aim {
    engine::Vec3 muzzle, direction;
};

void BM_AimGuideDrawOnAFullBoard(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    BallBoard field;
    field.AddWalls(-352.0f, 352.0f, 732.0f);
    for (int row = 0; row < 14; ++row) {
        for (int column = 0; column < 11; ++column) {
            field.AddBrick((row + column) % 5, (static_cast<float>(column) - 5.0f) * kCell,
                           700.0f - static_cast<float>(row) * kCell, 1000000000);
        }
    }
    std::vector<Aim> aims;
    const float muzzleY = (ball_testing::kFloor + 30.0f) * kUnit;
    for (int launcher = 0; launcher < 8; ++launcher) {
        const float x = (-300.0f + 600.0f * static_cast<float>(launcher) / 7.0f) * kUnit;
        for (int step = 0; step < 16; ++step) {
            const float sweep = -AimAngle::kLimit + 2.0f * AimAngle::kLimit * static_cast<float>(step) / 15.0f;
            aims.push_back({{x, muzzleY, 0.0f}, AimAngle::Direction(sweep >= 0.0f ? sweep : 360.0f + sweep)});
        }
    }
    AimGuide guide(field.world);
    guide.UseWholeCasts(whole);
    AimGuide::Values values;
    values.ballRadius = ball_testing::ValuesOfClass(1).ballRadius;
    values.tolerances = ball_testing::ValuesOfClass(1).tolerances;
    values.floorY = field.container->WorldPosition().y;
    std::size_t next = 0;
    for (auto _ : state) {
        const Aim& aim = aims[next];
        next = (next + 1) % aims.size();
        benchmark::DoNotOptimize(guide.Draw(aim.muzzle, aim.muzzle, aim.direction, values));
    }
    state.SetLabel(whole ? "whole casts" : "casts that stop");
}
BENCHMARK(BM_AimGuideDrawOnAFullBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
