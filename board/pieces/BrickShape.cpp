/*
 * Supplies a brick's two shape facts: the collider outline, looked up from its kind and board
 * family, and the shape code, read from its clone's name. The two are worked out separately, so a
 * template's name and its kind must agree, or the collider and the code used for clips would
 * describe different shapes.
 */
#include "board/pieces/BrickShape.h"

namespace brick_shape {
namespace {

// Which row of the outline table a kind uses: the shape code its template gives it.
int RowOf(BrickType kind) {
    // The corner in a kind's name is not the row's corner: Triangle_RB uses kTopRight, whose right
    // angle lies at (1, 1). Kinds not listed here get the full square.
    switch (kind) {
        case BrickType::Triangle_RB:
        case BrickType::NMTriangle_RB:
        case BrickType::NMTriangle_RB_ND:
            return kTopRight;
        case BrickType::Triangle_LB:
        case BrickType::NMTriangle_LB:
        case BrickType::NMTriangle_LB_ND:
            return kBottomRight;
        case BrickType::Triangle_LT:
        case BrickType::NMTriangle_LT:
        case BrickType::NMTriangle_LT_ND:
            return kBottomLeft;
        case BrickType::Triangle_RT:
        case BrickType::NMTriangle_RT:
        case BrickType::NMTriangle_RT_ND:
            return kTopLeft;
        default:
            return kSquare;
    }
}

Outline Make(std::initializer_list<physics2d::Vec2> corners, float half) {
    Outline outline;
    for (const physics2d::Vec2& corner : corners) {
        // Corners are given in half cells, so (1, -1) with a half of 10 becomes (10, -10).
        outline.corners[outline.count++] = {corner.x * half, corner.y * half};
    }
    return outline;
}

}  // namespace

Outline OutlineOf(BrickType kind, const BoardFamily& family) {
    // The two board families list the same triangles from different first corners; each keeps the
    // corner order its board was made with.
    if (family.IsEleven()) {
        const float h = kHalfCell11;
        switch (RowOf(kind)) {
            case kTopRight: return Make({{1, 1}, {1, -1}, {-1, 1}}, h);
            case kBottomRight: return Make({{1, 1}, {-1, -1}, {1, -1}}, h);
            case kBottomLeft: return Make({{-1, 1}, {-1, -1}, {1, -1}}, h);
            case kTopLeft: return Make({{-1, -1}, {1, 1}, {-1, 1}}, h);
            default: return Make({{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}, h);
        }
    }
    const float h = kHalfCell9;
    switch (RowOf(kind)) {
        case kTopRight: return Make({{-1, 1}, {1, 1}, {1, -1}}, h);
        case kBottomRight: return Make({{-1, -1}, {1, -1}, {1, 1}}, h);
        case kBottomLeft: return Make({{-1, 1}, {-1, -1}, {1, -1}}, h);
        case kTopLeft: return Make({{1, 1}, {-1, -1}, {-1, 1}}, h);
        default: return Make({{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}, h);
    }
}

int CodeFromName(std::string_view name, int previous) {
    const auto has = [name](std::string_view part) { return name.find(part) != std::string_view::npos; };
    // Tested first, so a bomb or turn-change name that also holds another digit still counts as
    // square. Below, the lowest digit found wins.
    if (has("0") || has("Bomb") || has("TurnChange")) return kSquare;
    if (has("1")) return kBottomLeft;
    if (has("2")) return kTopLeft;
    if (has("3")) return kTopRight;
    if (has("4")) return kBottomRight;
    return previous;
}

}  // namespace brick_shape
