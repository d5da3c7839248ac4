#pragma once
// A small world of owned colliders for the physics tests: each collider gets its own owner
// whose pose and activation a test can change between queries (then calling the collider's
// PoseChanged(), as every owner must).

#include <memory>
#include <string>
#include <vector>

#include "platform/physics2d/World.h"

namespace physics2d::testing {

class TestOwner : public ColliderOwner {
public:
    bool active = true;
    Pose pose;

    bool IsActiveInWorld() const override { return active; }
    Pose WorldPose() const override { return pose; }
};

struct Body {
    std::unique_ptr<TestOwner> owner;
    ColliderHandle collider;
};

class PhysicsScene {
public:
    World world;

    // A collider on a new owner at (x, y); returns it for the test to keep changing.
    Body& Add(const ColliderShape& shape, double x, double y, std::string tag = "Brick", int layer = 0) {
        auto owner = std::make_unique<TestOwner>();
        owner->pose.x = x;
        owner->pose.y = y;
        ColliderDefinition definition;
        definition.shape = shape;
        definition.tag = std::move(tag);
        definition.layer = layer;
        definition.owner = owner.get();
        ColliderHandle collider = world.Create(std::move(definition));
        bodies.push_back(std::make_unique<Body>(Body{std::move(owner), std::move(collider)}));
        return *bodies.back();
    }
    Body& AddBox(double x, double y, float width = 1.0f, float height = 1.0f, std::string tag = "Brick") {
        return Add(ColliderShape::Box({width, height}), x, y, std::move(tag));
    }

    std::vector<std::unique_ptr<Body>> bodies;
};

// Outlines of a cell of half size h: the square and the four right triangles by their shape code
// (1 lacks the top-right corner, 2 the bottom-right, 3 the bottom-left, 4 the top-left).
inline ColliderShape CellOutline(int shapeCode, float h) {
    switch (shapeCode) {
        case 1: return ColliderShape::Polygon({{-h, h}, {-h, -h}, {h, -h}});
        case 2: return ColliderShape::Polygon({{-h, -h}, {h, h}, {-h, h}});
        case 3: return ColliderShape::Polygon({{h, h}, {h, -h}, {-h, h}});
        case 4: return ColliderShape::Polygon({{h, h}, {-h, -h}, {h, -h}});
        default: return ColliderShape::Polygon({{-h, h}, {-h, -h}, {h, -h}, {h, h}});
    }
}

}  // namespace physics2d::testing
