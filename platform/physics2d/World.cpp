#include "platform/physics2d/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/physics2d/ShapeCast.h"

namespace physics2d {

namespace {

bool IsFinite(Vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

// The bounds test only chooses which colliders get the exact test, so it is widened by far more
// than any rounding of the sweep's box: a collider touched at exactly the cast's end is not lost.
// It never decides a result.
double BroadPhaseMargin(Vector2d centre, double reach) {
    return 1e-9 * (1.0 + std::fabs(centre.x) + std::fabs(centre.y) + reach);
}

constexpr std::size_t kNoHit = static_cast<std::size_t>(-1);
// A cast longer than this many cells walks along its line instead.
constexpr double kWalkFromCells = 3.0;

// Nearest first; equal distances in creation order so that replays match. (An object rather than
// a function, so that the sort inlines it.)
struct HitOrder {
    bool operator()(const CastHit& a, const CastHit& b) const {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->Serial() < b.collider->Serial();
    }
};
constexpr HitOrder ComesFirst;

// A circle cast's direction made unit, and its length (0 without a direction).
struct UnitCast {
    Vector2d direction;
    double length = 0.0;
    static UnitCast Of(Vec2 direction, float length) {
        const Vector2d along = Vector2d::From(direction);
        const double size = Length(along);
        if (!(size > 0.0)) return {};
        return {along * (1.0 / size), static_cast<double>(length)};
    }
};

[[gnu::noinline, gnu::cold]] void WarnOfBadCast(Vec2 origin, float radius, Vec2 direction, float length,
                                               const char* query) {
    logging::Warning("World.{0} > bad cast from ({1}, {2}) radius {3} along ({4}, {5}) for {6}; no hits", query,
                     origin.x, origin.y, radius, direction.x, direction.y, length);
}

inline bool CircleCastArgumentsAreGood(Vec2 origin, float radius, Vec2 direction, float length, const char* query) {
    if (IsFinite(origin) && IsFinite(direction) && std::isfinite(radius) && std::isfinite(length) && radius >= 0.0f &&
        length >= 0.0f) {
        return true;
    }
    WarnOfBadCast(origin, radius, direction, length, query);
    return false;
}

// The sweep of the circle stays within `reach` of the cast's line: a box farther off it on either
// side cannot be met. A cheap test before the exact one; it never decides a result.
bool BoxNearLine(const PlacedShape& shape, Vector2d origin, Vector2d direction, double reach) {
    const Vector2d across{-direction.y, direction.x};
    const Vector2d middle = (shape.min + shape.max) * 0.5;
    const Vector2d half = (shape.max - shape.min) * 0.5;
    return std::fabs(Dot(across, middle - origin)) <= reach + std::fabs(across.x) * half.x + std::fabs(across.y) * half.y;
}

bool BoxesTouch(const PlacedShape& shape, Vector2d min, Vector2d max) {
    return shape.min.x <= max.x && shape.max.x >= min.x && shape.min.y <= max.y && shape.max.y >= min.y;
}

}  // namespace

World::~World() {
    for (Collider* collider : colliders_) collider->world_ = nullptr;
}

ColliderHandle World::Create(ColliderDefinition definition) {
    if (definition.owner == nullptr) {
        logging::Warning("World.Create > collider \"{0}\" has no owner; refused", definition.tag);
        return nullptr;
    }
    if (!IsValidLayer(definition.layer)) {
        logging::Warning("World.Create > collider \"{0}\" has layer {1}, outside 0..31; refused", definition.tag,
                         definition.layer);
        return nullptr;
    }
    const std::string problem = definition.shape.Problem();
    if (!problem.empty()) {
        logging::Warning("World.Create > collider \"{0}\" refused: {1}", definition.tag, problem);
        return nullptr;
    }
    ColliderHandle collider(new Collider(this, std::move(definition), nextSerial_++));
    colliders_.push_back(collider.get());
    MarkDirty(*collider);
    return collider;
}

void World::Remove(Collider* collider) {
    grid_.Unfile(*collider);
    if (collider->cache_.dirty) {
        const auto marked = std::find(dirty_.begin(), dirty_.end(), collider);
        if (marked != dirty_.end()) dirty_.erase(marked);
        collider->cache_.dirty = false;
    }
    // Creation order is kept; colliders go mostly with whole scenes, from the back.
    const auto found = std::find(colliders_.rbegin(), colliders_.rend(), collider);
    if (found != colliders_.rend()) colliders_.erase(std::next(found).base());
}

void World::MarkDirty(Collider& collider) {
    if (collider.world_ != this || collider.cache_.dirty) return;
    collider.cache_.dirty = true;
    dirty_.push_back(&collider);
}

void World::PlaceMarked() const {
    if (!dirty_.empty()) {
        for (Collider* collider : dirty_) {
            Collider::Cache& cache = collider->cache_;
            cache.dirty = false;
            grid_.Unfile(*collider);
            cache.active = collider->enabled_ && collider->owner_->IsActiveInWorld();
            if (!cache.active) continue;
            cache.placed = PlacedShape::Place(collider->shape_, collider->owner_->WorldPose());
            cache.active = cache.placed.solid;
            if (cache.active) grid_.File(*collider);
        }
        dirty_.clear();
    }
    if (grid_.NeedsLayout()) grid_.Layout(colliders_);
}

Aabb World::Bounds(const Collider& collider) {
    const PlacedShape placed = collider.PlaceNow();
    return {placed.min.ToFloat(), placed.max.ToFloat()};
}

void World::Cast(Vector2d origin, double radius, Vector2d direction, double length, LayerMask mask, Stop stop,
                 std::vector<CastHit>& hits) const {
    const Vector2d end = origin + direction * length;
    const double reach = radius + BroadPhaseMargin(origin, radius + length);
    const Vector2d sweepMin{std::min(origin.x, end.x) - reach, std::min(origin.y, end.y) - reach};
    const Vector2d sweepMax{std::max(origin.x, end.x) + reach, std::max(origin.y, end.y) + reach};
    Refresh();
    // The nearest hit found so far that ends the cast, and how far past it hits still count.
    std::size_t ending = kNoHit;
    float limit = std::numeric_limits<float>::infinity();
    // (Along an axis the box is the sweep's own outline: nothing more to pass over.)
    const bool nearLineOnly = castCells_ != CastCells::Box && castCells_ != CastCells::Every && direction.x != 0.0 &&
                              direction.y != 0.0;
    // Called for the colliders whose bounds touch the sweep's box.
    const auto test = [&](const Collider& candidate) {
        const Collider* collider = &candidate;
        if ((LayerBit(collider->Layer()) & mask) == 0) return;
        const PlacedShape& placed = collider->cache_.placed;
        if (nearLineOnly && !BoxNearLine(placed, origin, direction, reach)) return;
        const std::optional<ShapeContact> contact = CastContact(placed, origin, radius, direction, length);
        if (!contact) return;
        CastHit hit;
        hit.distance = static_cast<float>(contact->distance);
        hit.fraction = length > 0.0 ? static_cast<float>(contact->distance / length) : 0.0f;
        hit.point = contact->point.ToFloat();
        hit.centroid = contact->centroid.ToFloat();
        hit.normal = contact->normal.ToFloat();
        hit.collider = collider;
        hits.push_back(hit);
        if (stop.end != nullptr && stop.end->Ends(hit) && (ending == kNoHit || ComesFirst(hit, hits[ending]))) {
            ending = hits.size() - 1;
            limit = hit.distance + stop.beyond;
        }
    };
    // Walking pays where it passes over cells: on a long cast that may stop early, or one running
    // across the grid's lines. Along a row or a column the box is as narrow as the walk.
    const double cell = grid_.CellSize();
    const bool along = length > kWalkFromCells * cell;
    const bool across = std::min(sweepMax.x - sweepMin.x, sweepMax.y - sweepMin.y) > kWalkFromCells * cell;
    const bool walk = castCells_ == CastCells::Walk ||
                      (castCells_ == CastCells::Auto && along && (stop.end != nullptr || across));
    if (castCells_ == CastCells::Every) {
        for (const Collider* collider : colliders_) {
            if (collider->cache_.filed && BoxesTouch(collider->cache_.placed, sweepMin, sweepMax)) test(*collider);
        }
    } else if (walk) {
        // A collider first found from a slab on is no nearer than the slab's bound; once that
        // rounds past the limit, nothing further can make the list.
        const auto mayStillCount = [&](double bound) { return !(static_cast<float>(bound) > limit); };
        grid_.ForEachAlong(origin, direction, length, reach, sweepMin, sweepMax, ++queryStamp_, mayStillCount, test);
    } else {
        grid_.ForEachNear(sweepMin, sweepMax, ++queryStamp_, test);
    }
    std::sort(hits.begin(), hits.end(), ComesFirst);
    if (ending != kNoHit) {
        hits.erase(std::find_if(hits.begin(), hits.end(), [&](const CastHit& hit) { return hit.distance > limit; }),
                   hits.end());
    }
}

void World::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float length, LayerMask mask,
                          std::vector<CastHit>& hits) const {
    hits.clear();
    if (!CircleCastArgumentsAreGood(origin, radius, direction, length, "CircleCastAll")) return;
    const UnitCast cast = UnitCast::Of(direction, length);
    Cast(Vector2d::From(origin), radius, cast.direction, cast.length, mask, Stop{}, hits);
}

void World::CircleCastUntil(Vec2 origin, float radius, Vec2 direction, float length, LayerMask mask,
                            const CastEnd& end, float beyond, std::vector<CastHit>& hits) const {
    hits.clear();
    if (!CircleCastArgumentsAreGood(origin, radius, direction, length, "CircleCastUntil")) return;
    const UnitCast cast = UnitCast::Of(direction, length);
    const float slack = beyond > 0.0f ? beyond : 0.0f;
    Cast(Vector2d::From(origin), radius, cast.direction, cast.length, mask, Stop{&end, slack}, hits);
}

std::vector<CastHit> World::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float length,
                                          LayerMask mask) const {
    std::vector<CastHit> hits;
    CircleCastAll(origin, radius, direction, length, mask, hits);
    return hits;
}

void World::LineCastAll(Vec2 from, Vec2 to, LayerMask mask, std::vector<CastHit>& hits) const {
    hits.clear();
    if (!IsFinite(from) || !IsFinite(to)) {
        logging::Warning("World.LineCastAll > bad segment ({0}, {1}) to ({2}, {3}); no hits", from.x, from.y, to.x,
                         to.y);
        return;
    }
    const Vector2d start = Vector2d::From(from);
    const Vector2d along = Vector2d::From(to) - start;
    const double length = Length(along);
    const Vector2d unit = length > 0.0 ? along * (1.0 / length) : Vector2d{};
    Cast(start, 0.0, unit, length, mask, Stop{}, hits);
}

std::vector<CastHit> World::LineCastAll(Vec2 from, Vec2 to, LayerMask mask) const {
    std::vector<CastHit> hits;
    LineCastAll(from, to, mask, hits);
    return hits;
}

void World::OverlapCircleAll(Vec2 centre, float radius, LayerMask mask,
                             std::vector<const Collider*>& colliders) const {
    colliders.clear();
    if (!IsFinite(centre) || !std::isfinite(radius) || radius < 0.0f) {
        logging::Warning("World.OverlapCircleAll > bad circle at ({0}, {1}) radius {2}; nothing", centre.x, centre.y,
                         radius);
        return;
    }
    const Vector2d middle = Vector2d::From(centre);
    const double reach = radius;
    const double boxReach = reach + BroadPhaseMargin(middle, reach);
    const Vector2d min{middle.x - boxReach, middle.y - boxReach};
    const Vector2d max{middle.x + boxReach, middle.y + boxReach};
    Refresh();
    grid_.ForEachNear(min, max, ++queryStamp_, [&](const Collider& collider) {
        if ((LayerBit(collider.Layer()) & mask) == 0) return;
        const PlacedShape& placed = collider.cache_.placed;
        if (!BoxesTouch(placed, min, max)) return;
        if (OverlapContact(placed, middle, reach)) colliders.push_back(&collider);
    });
    // In creation order, whatever cells they were found in.
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
}

std::vector<const Collider*> World::OverlapCircleAll(Vec2 centre, float radius, LayerMask mask) const {
    std::vector<const Collider*> colliders;
    OverlapCircleAll(centre, radius, mask, colliders);
    return colliders;
}

}  // namespace physics2d
