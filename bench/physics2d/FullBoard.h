#pragma once
// The benchmarks' full board: 11 x 14 cells of bricks and items inside three walls, as the world
// holds it, and the casts asked of it: a ball step from anywhere (mostly inside a brick, the old
// worst frame), a ball step from free space (what a flying ball casts) and the aim guide's long
// casts from the launch line.

#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics2d/World.h"

namespace physics2d_bench {

using namespace physics2d;

class BenchOwner : public ColliderOwner {
public:
    explicit BenchOwner(Pose pose) : pose_(pose) {}
    bool IsActiveInWorld() const override { return true; }
    Pose WorldPose() const override { return pose_; }

private:
    Pose pose_;
};

struct Cast {
    Vec2 origin;
    Vec2 direction;
};

constexpr int kColumns = 11;
constexpr int kRows = 14;
constexpr double kCell = 64.0 / 640.0;
constexpr float kBallRadius = 0.025f;
constexpr float kBallStep = 0.042f;
constexpr int kCastsPerFrame = 200;
constexpr float kAimLength = 3.0f;  // the aim guide's cast
constexpr float kLaunchY = -0.72f;  // under the lowest row (-0.65)
// The ball sizes; the aim casts take them in turn.
constexpr float kBallRadii[] = {0.021875f, 0.025f, 0.028125f, 0.03125f, 0.034375f};
inline float AimRadius(std::size_t index) { return kBallRadii[index % std::size(kBallRadii)]; }

// Every cell holds a brick (squares and the four triangles in turn) except every seventh, which holds an item.
struct FullBoard {
    World world;
    std::vector<std::unique_ptr<BenchOwner>> owners;
    std::vector<ColliderHandle> colliders;
    std::vector<Cast> casts;
    std::vector<Cast> freeCasts;  // from free space, as a flying ball casts
    std::vector<Cast> aimCasts;   // from the launch line under the board, upwards, as the aim guide casts

    FullBoard() {
        const auto add = [&](const ColliderShape& shape, Pose pose, const char* tag) {
            owners.push_back(std::make_unique<BenchOwner>(pose));
            ColliderDefinition definition;
            definition.shape = shape;
            definition.tag = tag;
            definition.owner = owners.back().get();
            colliders.push_back(world.Create(std::move(definition)));
        };
        const float h = 32.0f;
        const ColliderShape outlines[] = {
            ColliderShape::Polygon({{-h, h}, {-h, -h}, {h, -h}, {h, h}}), ColliderShape::Polygon({{-h, h}, {-h, -h}, {h, -h}}),
            ColliderShape::Polygon({{-h, -h}, {h, h}, {-h, h}}), ColliderShape::Polygon({{h, h}, {h, -h}, {-h, h}}),
            ColliderShape::Polygon({{h, h}, {-h, -h}, {h, -h}})};
        const double scale = 1.0 / 640.0;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const double x = (column - 5) * kCell;
                const double y = 0.7 - row * kCell;
                const int cell = row * kColumns + column;
                if (cell % 7 == 3) {
                    add(ColliderShape::Circle(0.3f), {x, y, 0, scale * 100, scale * 100}, "Item");
                } else {
                    add(outlines[cell % 5], {x, y, 0, scale, scale}, "Brick");
                }
            }
        }
        add(ColliderShape::Box({1.3f, 0.1f}), {0, 0.8, 0, 1, 1}, "Wall");
        add(ColliderShape::Box({0.1f, 1.6f}), {-0.6, 0.0, 0, 1, 1}, "Wall");
        add(ColliderShape::Box({0.1f, 1.6f}), {0.6, 0.0, 0, 1, 1}, "Wall");

        // Anywhere on the board: most of these start inside a brick.
        std::mt19937 random(7u);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int index = 0; index < kCastsPerFrame; ++index) {
            const double angle = unit(random) * 6.283185307179586;
            casts.push_back({{static_cast<float>(unit(random) * 1.1 - 0.55), static_cast<float>(unit(random) * 1.4 - 0.7)},
                             {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))}});
        }
        while (freeCasts.size() < static_cast<std::size_t>(kCastsPerFrame)) {
            const Vec2 origin{static_cast<float>(unit(random) * 1.1 - 0.55), static_cast<float>(unit(random) * 1.4 - 0.7)};
            if (!world.OverlapCircleAll(origin, kBallRadius).empty()) continue;
            const double angle = unit(random) * 6.283185307179586;
            freeCasts.push_back({origin, {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))}});
        }
        for (int index = 0; index < kCastsPerFrame; ++index) {
            const double angle = (10.0 + unit(random) * 160.0) * 3.141592653589793 / 180.0;
            aimCasts.push_back({{static_cast<float>(unit(random) * 1.0 - 0.5), kLaunchY},
                                {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))}});
        }
    }
};


}  // namespace physics2d_bench
