#include "platform/physics2d/ColliderGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace physics2d {

namespace {

// The grid's cell is this many typical collider sizes. On a full board 0.5, 1 and 2 cost the same
// per cast (the exact tests dominate); 1 re-files a moved board fastest (bench/physics2d).
constexpr double kCellsPerTypicalSize = 1.0;

// A collider is filed by its bounds drawn in by far less than any query widens its box (a part in
// 1e10, against the queries' 1e9), so that bounds lying on cell borders, as a board's do, do not
// file every brick in the cells beyond them as well; a query that reaches the collider by any amount
// still reaches one of its cells.
std::pair<double, double> DrawnIn(double min, double max) {
    const double low = min + 1e-10 * (1.0 + std::fabs(min));
    const double high = max - 1e-10 * (1.0 + std::fabs(max));
    if (low <= high) return {low, high};
    const double middle = min + (max - min) * 0.5;
    return {middle, middle};
}

template <typename Entry>
void EraseOne(std::vector<Entry>& list, Collider* collider) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Entry& entry) { return entry.collider == collider; });
    if (found == list.end()) return;
    *found = list.back();
    list.pop_back();
}

}  // namespace

bool ColliderGrid::IsInside(const PlacedShape& placed) const {
    return placed.min.x >= left_ && placed.min.y >= bottom_ && placed.max.x <= left_ + columns_ * cellSize_ &&
           placed.max.y <= bottom_ + rows_ * cellSize_;
}

void ColliderGrid::File(Collider& collider) {
    Collider::Cache& cache = collider.cache_;
    const PlacedShape& placed = cache.placed;
    const auto [left, right] = DrawnIn(placed.min.x, placed.max.x);
    const auto [bottom, top] = DrawnIn(placed.min.y, placed.max.y);
    cache.minColumn = Column(left);
    cache.maxColumn = Column(right);
    cache.minRow = Row(bottom);
    cache.maxRow = Row(top);
    const int covered = (cache.maxColumn - cache.minColumn + 1) * (cache.maxRow - cache.minRow + 1);
    cache.large = covered > kMaxCellsPerCollider;
    if (cache.large) {
        large_.push_back({&collider, placed.min, placed.max});
    } else {
        for (int row = cache.minRow; row <= cache.maxRow; ++row) {
            for (int column = cache.minColumn; column <= cache.maxColumn; ++column) {
                cells_[CellIndex(column, row)].push_back({&collider, placed.min, placed.max});
            }
        }
    }
    cache.filed = true;
    ++filed_;
    if (!IsInside(placed)) ++outside_;
}

void ColliderGrid::Unfile(Collider& collider) {
    Collider::Cache& cache = collider.cache_;
    if (!cache.filed) return;
    if (cache.large) {
        EraseOne(large_, &collider);
    } else {
        for (int row = cache.minRow; row <= cache.maxRow; ++row) {
            for (int column = cache.minColumn; column <= cache.maxColumn; ++column) {
                EraseOne(cells_[CellIndex(column, row)], &collider);
            }
        }
    }
    cache.filed = false;
    --filed_;
    if (!IsInside(cache.placed)) --outside_;
}

void ColliderGrid::Layout(const std::vector<Collider*>& colliders) {
    Vector2d low{0.0, 0.0};
    Vector2d high{0.0, 0.0};
    sizes_.clear();
    for (const Collider* collider : colliders) {
        const Collider::Cache& cache = collider->cache_;
        if (!cache.filed) continue;
        const PlacedShape& placed = cache.placed;
        if (sizes_.empty()) {
            low = placed.min;
            high = placed.max;
        } else {
            low = {std::min(low.x, placed.min.x), std::min(low.y, placed.min.y)};
            high = {std::max(high.x, placed.max.x), std::max(high.y, placed.max.y)};
        }
        sizes_.push_back(std::max(placed.max.x - placed.min.x, placed.max.y - placed.min.y));
    }
    for (Collider* collider : colliders) {
        if (collider->cache_.filed) {
            collider->cache_.filed = false;
        }
    }
    for (auto& cell : cells_) cell.clear();
    large_.clear();

    double typical = 1.0;
    if (!sizes_.empty()) {
        const auto middle = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
        std::nth_element(sizes_.begin(), middle, sizes_.end());
        typical = *middle;
    }
    const double extent = std::max(high.x - low.x, high.y - low.y);
    cellSize_ = std::max(typical * kCellsPerTypicalSize, extent / kMaxCellsPerSide);
    if (!(cellSize_ > 0.0) || !std::isfinite(cellSize_)) cellSize_ = 1.0;
    inverseCellSize_ = 1.0 / cellSize_;
    left_ = low.x;
    bottom_ = low.y;
    columns_ = std::clamp(static_cast<int>(std::ceil((high.x - low.x) / cellSize_)), 1, kMaxCellsPerSide);
    rows_ = std::clamp(static_cast<int>(std::ceil((high.y - low.y) / cellSize_)), 1, kMaxCellsPerSide);
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));

    filed_ = 0;
    outside_ = 0;
    for (Collider* collider : colliders) {
        if (collider->cache_.active) File(*collider);
    }
    filedAtLayout_ = filed_;
}

}  // namespace physics2d
