#pragma once
// The world's broad phase: a uniform grid of the active colliders by their cached world bounds,
// plus a short list of colliders too large for it (the walls). A query visits only the cells its
// box reaches. The grid lays itself out over the colliders it holds (cells about the size of a
// typical collider) and is laid out again when the set it was made for has grown or wandered off.
//
// A collider whose bounds leave the grid is filed in the edge cells (indices are clamped), so the
// grid never loses one; it only gets slower until the next layout.

#include <cstdint>
#include <vector>

#include "platform/physics2d/Collider.h"
#include "platform/physics2d/Vector2d.h"

namespace physics2d {

class ColliderGrid {
public:
    // Files a collider whose cache holds an active placement.
    void File(Collider& collider);
    void Unfile(Collider& collider);
    bool NeedsLayout() const;
    // Lays the grid out over the active colliders among `colliders` and files them again.
    void Layout(const std::vector<Collider*>& colliders);

    // Calls visit(const Collider&) once for every filed collider whose cell range reaches the box
    // min..max; `stamp` must be new for each query.
    template <typename Visit>
    void ForEachNear(Vector2d min, Vector2d max, std::uint64_t stamp, Visit&& visit) const {
        for (Collider* collider : large_) {
            collider->cache_.stamp = stamp;
            visit(static_cast<const Collider&>(*collider));
        }
        const int firstColumn = Column(min.x);
        const int lastColumn = Column(max.x);
        const int lastRow = Row(max.y);
        for (int row = Row(min.y); row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                for (Collider* collider : cells_[CellIndex(column, row)]) {
                    if (collider->cache_.stamp == stamp) continue;
                    collider->cache_.stamp = stamp;
                    visit(static_cast<const Collider&>(*collider));
                }
            }
        }
    }

private:
    // A collider covering more cells than this goes to the large list.
    static constexpr int kMaxCellsPerCollider = 16;
    static constexpr int kMaxCellsPerSide = 256;

    int Column(double x) const;
    int Row(double y) const;
    std::size_t CellIndex(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }
    bool IsInside(const PlacedShape& placed) const;

    double left_ = 0.0;
    double bottom_ = 0.0;
    double cellSize_ = 1.0;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<std::vector<Collider*>> cells_ = std::vector<std::vector<Collider*>>(1);
    std::vector<Collider*> large_;
    std::size_t filed_ = 0;
    std::size_t filedAtLayout_ = 0;
    std::size_t outside_ = 0;  // filed colliders whose bounds leave the grid
    std::vector<double> sizes_;  // scratch of Layout
};

}  // namespace physics2d
