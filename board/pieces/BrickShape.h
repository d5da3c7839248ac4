#pragma once
// The five brick shapes: the shape code read from a brick clone's name and the collision outline of
// each kind on either board family. Every outline fills one board cell (64 units on the 11-column
// board, 78 on the 9-column board); only the brick's picture is scaled, never its outline.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "board/BoardFamily.h"
#include "core/stages/BrickType.h"
#include "platform/physics2d/Vec2.h"

namespace brick_shape {

// Shape codes: the solid corner of the triangles.
inline constexpr int kSquare = 0;
inline constexpr int kBottomLeft = 1;
inline constexpr int kTopLeft = 2;
inline constexpr int kTopRight = 3;
inline constexpr int kBottomRight = 4;

// Half a cell, in the brick's local units.
inline constexpr float kHalfCell11 = BoardFamily::kEleven.Cell() / 2.0f;
inline constexpr float kHalfCell9 = BoardFamily::kNine.Cell() / 2.0f;

struct Outline {
    std::array<physics2d::Vec2, 4> corners{};
    std::size_t count = 0;
    std::span<const physics2d::Vec2> Corners() const { return {corners.data(), count}; }
};

// The outline of a kind, corners in the board's fixed order. Kinds without a shape of their own
// (bombs, turn-change bricks, anything outside 1..25) get the square.
Outline OutlineOf(BrickType kind, const BoardFamily& family);

// The shape code a clone's name gives ("Brick3_lock(Clone)" -> 3; "Bomb" and "TurnChange" always
// square, whatever digits they hold); `previous` when the name names none.
int CodeFromName(std::string_view name, int previous);

}  // namespace brick_shape
