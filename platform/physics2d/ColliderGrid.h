#pragma once
// The world's broad phase: a uniform grid of the active colliders by their cached world bounds,
// plus a short list of colliders too large for it (the walls). A query visits only the cells its
// box reaches. The grid lays itself out over the colliders it holds (cells about the size of a
// typical collider) and is laid out again when the set it was made for has grown or wandered off.
//
// A collider whose bounds leave the grid is filed in the edge cells (indices are clamped), so the
// grid never loses one; it only gets slower until the next layout.
//
// A long cast walks the grid instead (ForEachAlong): slab by slab of cells across its main axis,
// in its order, each slab only the cells the swept circle can reach there.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics2d/Collider.h"
#include "platform/physics2d/Vector2d.h"

namespace physics2d {

class ColliderGrid {
public:
    // Files a collider whose cache holds an active placement.
    void File(Collider& collider);
    void Unfile(Collider& collider);
    bool NeedsLayout() const { return filed_ > 2 * filedAtLayout_ + 16 || outside_ * 4 > filed_ + 16; }
    // Lays the grid out over the active colliders among `colliders` and files them again.
    void Layout(const std::vector<Collider*>& colliders);

    // Calls visit(const Collider&) once for every filed collider whose bounds touch the box
    // min..max; `stamp` must be new for each query.
    template <typename Visit>
    void ForEachNear(Vector2d min, Vector2d max, std::uint64_t stamp, Visit&& visit) const {
        for (const Entry& entry : large_) {
            if (entry.Touches(min, max)) visit(static_cast<const Collider&>(*entry.collider));
        }
        const int firstColumn = Column(min.x);
        const int lastColumn = Column(max.x);
        const int lastRow = Row(max.y);
        for (int row = Row(min.y); row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                VisitCell(cells_[CellIndex(column, row)], min, max, stamp, visit);
            }
        }
    }

    // The side of a cell: a cast longer than a few of them walks.
    double CellSize() const { return cellSize_; }

    // Walks the cells within `reach` of the segment from `origin` along the unit `direction` for
    // `length`, one slab of cells across its main axis at a time, in the cast's order. Calls
    // visit(const Collider&) once for every filed collider found whose bounds touch the cast's box
    // min..max; before each slab, calls
    // enter(double bound) with a bound that no contact of a collider first found from that slab
    // on lies nearer than (along the cast), and stops when it returns false. The large colliders
    // come first, before any slab. `stamp` must be new for each query.
    template <typename Enter, typename Visit>
    void ForEachAlong(Vector2d origin, Vector2d direction, double length, double reach, Vector2d min, Vector2d max,
                      std::uint64_t stamp, Enter&& enter, Visit&& visit) const {
        for (const Entry& entry : large_) {
            if (entry.Touches(min, max)) visit(static_cast<const Collider&>(*entry.collider));
        }
        const bool alongX = std::fabs(direction.x) >= std::fabs(direction.y);
        const Axis main = alongX ? Axis{origin.x, direction.x, left_, columns_} : Axis{origin.y, direction.y, bottom_, rows_};
        const Axis cross = alongX ? Axis{origin.y, direction.y, bottom_, rows_} : Axis{origin.x, direction.x, left_, columns_};
        const double mainEnd = main.start + main.step * length;
        const int first = main.Index(std::min(main.start, mainEnd) - reach, inverseCellSize_);
        const int last = main.Index(std::max(main.start, mainEnd) + reach, inverseCellSize_);
        const bool forward = main.step >= 0.0;
        // (A part in 1e16 off the quotient; `reach` carries far more margin than that.)
        const double inverseStep = main.step != 0.0 ? 1.0 / main.step : 0.0;
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        for (int slab = forward ? first : last; forward ? slab <= last : slab >= first; slab += forward ? 1 : -1) {
            // The edge slabs reach out to infinity: colliders outside the grid are filed there.
            const double low = slab == 0 ? -kInfinity : main.origin + slab * cellSize_;
            const double high = slab == main.count - 1 ? kInfinity : main.origin + (slab + 1) * cellSize_;
            // The part of the cast whose centre is within `reach` of the slab.
            double enterAt = 0.0;
            double leaveAt = length;
            if (main.step != 0.0) {
                const double atLow = (low - reach - main.start) * inverseStep;
                const double atHigh = (high + reach - main.start) * inverseStep;
                enterAt = std::max(0.0, forward ? atLow : atHigh);
                leaveAt = std::min(length, forward ? atHigh : atLow);
            }
            if (!(enterAt <= leaveAt)) continue;
            if (!enter(enterAt)) return;
            const double crossEnter = cross.start + cross.step * enterAt;
            const double crossLeave = cross.start + cross.step * leaveAt;
            const int firstCell = cross.Index(std::min(crossEnter, crossLeave) - reach, inverseCellSize_);
            const int lastCell = cross.Index(std::max(crossEnter, crossLeave) + reach, inverseCellSize_);
            for (int cell = firstCell; cell <= lastCell; ++cell) {
                VisitCell(cells_[alongX ? CellIndex(slab, cell) : CellIndex(cell, slab)], min, max, stamp, visit);
            }
        }
    }

private:
    // A filed collider with its exact bounds at hand, so that a query passes over the colliders
    // out of its box without reading them.
    struct Entry {
        Collider* collider;
        Vector2d min;
        Vector2d max;
        bool Touches(Vector2d boxMin, Vector2d boxMax) const {
            return min.x <= boxMax.x && max.x >= boxMin.x && min.y <= boxMax.y && max.y >= boxMin.y;
        }
    };
    using Cell = std::vector<Entry>;

    template <typename Visit>
    static void VisitCell(const Cell& cell, Vector2d min, Vector2d max, std::uint64_t stamp, Visit& visit) {
        for (const Entry& entry : cell) {
            if (!entry.Touches(min, max)) continue;
            Collider* collider = entry.collider;
            if (collider->cache_.stamp == stamp) continue;
            collider->cache_.stamp = stamp;
            visit(static_cast<const Collider&>(*collider));
        }
    }

    // One axis of the grid as a walk sees it: the cast's start and step on it, the grid's origin
    // and cell count on it.
    struct Axis {
        double start;
        double step;
        double origin;
        int count;
        int Index(double value, double inverseCellSize) const { return IndexOf(value, origin, inverseCellSize, count); }
        static int IndexOf(double value, double origin, double inverseCellSize, int count) {
            // Clamped first, so that truncating is flooring (and needs no call to floor).
            const double index = std::clamp((value - origin) * inverseCellSize, 0.0, static_cast<double>(count - 1));
            return static_cast<int>(index);
        }
    };

    // A collider covering more cells than this goes to the large list.
    static constexpr int kMaxCellsPerCollider = 16;
    static constexpr int kMaxCellsPerSide = 256;

    int Column(double x) const { return Axis::IndexOf(x, left_, inverseCellSize_, columns_); }
    int Row(double y) const { return Axis::IndexOf(y, bottom_, inverseCellSize_, rows_); }
    std::size_t CellIndex(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }
    bool IsInside(const PlacedShape& placed) const;

    double left_ = 0.0;
    double bottom_ = 0.0;
    double cellSize_ = 1.0;
    double inverseCellSize_ = 1.0;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<Cell> cells_ = std::vector<Cell>(1);
    Cell large_;
    std::size_t filed_ = 0;
    std::size_t filedAtLayout_ = 0;
    std::size_t outside_ = 0;  // filed colliders whose bounds leave the grid
    std::vector<double> sizes_;  // scratch of Layout
};

}  // namespace physics2d
