// One frame of the ball flight at its heaviest: 100 ball objects double-stepping under a full
// 11 x 14 board of unbreakable bricks between the three walls. Each frame steps every ball twice;
// a ball that lands is sent up again from the floor, so that all 100 keep flying. The counter
// reports allocations per frame once the scratch lists and the balls' own lists have grown.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "tests/ball/BallBoard.h"

namespace {

using ball_testing::BallBoard;
using ball_testing::kCell;
using ball_testing::kUnit;

constexpr int kBalls = 100;

struct FullBoard {
    BallBoard field;
    std::vector<Ball*> balls;

    FullBoard() {
        field.AddWalls(-352.0f, 352.0f, 732.0f);
        for (int row = 0; row < 14; ++row) {
            for (int column = 0; column < 11; ++column) {
                field.AddBrick((row + column) % 5, (static_cast<float>(column) - 5.0f) * kCell,
                               700.0f - static_cast<float>(row) * kCell, 1000000000);
            }
        }
        for (int index = 0; index < kBalls; ++index) {
            Ball* ball = field.AddBall(0.0f, 0.0f, {0.0f, 1.0f, 0.0f});
            Relaunch(*ball, index);
            balls.push_back(ball);
        }
    }

    void Relaunch(Ball& ball, int index) {
        float x = (static_cast<float>(index % 20) - 9.5f) * 30.0f;
        float y = ball_testing::kFloor + 20.0f + static_cast<float>(index / 20) * 40.0f;
        ball.GetObject()->SetWorldPosition(engine::Vec3(x * kUnit, y * kUnit, 0.0f));
        float degrees = -60.0f + static_cast<float>((index * 37) % 120);
        ball.SetDirection(engine::RotateZ(engine::Vec3(0.0f, 1.0f, 0.0f), degrees));
        ball.SetState(BallState::Moving);
    }

    long long landings = 0;

    void Frame() {
        landings += static_cast<long long>(field.context.grounded.size());
        field.context.grounded.clear();
        for (int index = 0; index < kBalls; ++index) {
            Ball& ball = *balls[static_cast<std::size_t>(index)];
            field.flight.Step(ball);
            field.flight.Step(ball);
            if (ball.State() != BallState::Moving) Relaunch(ball, index);
        }
    }
};

void BM_HundredBallsDoubleSteppingOnAFullBoard(benchmark::State& state) {
    FullBoard board;
    for (int warm = 0; warm < 600; ++warm) board.Frame();
    long long before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        board.Frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["landings_per_frame"] = static_cast<double>(board.landings) / static_cast<double>(frames + 600);
}
BENCHMARK(BM_HundredBallsDoubleSteppingOnAFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
