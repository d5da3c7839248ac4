#include "platform/physics2d/World.h"

#include <algorithm>
#include <cmath>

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

void World::Refresh() const {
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

void World::Cast(Vector2d origin, double radius, Vector2d direction, double length, LayerMask mask,
                 std::vector<CastHit>& hits) const {
    const Vector2d end = origin + direction * length;
    const double reach = radius + BroadPhaseMargin(origin, radius + length);
    const Vector2d sweepMin{std::min(origin.x, end.x) - reach, std::min(origin.y, end.y) - reach};
    const Vector2d sweepMax{std::max(origin.x, end.x) + reach, std::max(origin.y, end.y) + reach};
    Refresh();
    grid_.ForEachNear(sweepMin, sweepMax, ++queryStamp_, [&](const Collider& candidate) {
        const Collider* collider = &candidate;
        if ((LayerBit(collider->Layer()) & mask) == 0) return;
        const PlacedShape& placed = collider->cache_.placed;
        if (!BoxesTouch(placed, sweepMin, sweepMax)) return;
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
    });
    // Nearest first; equal distances in creation order so that replays match.
    std::sort(hits.begin(), hits.end(), [](const CastHit& a, const CastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->Serial() < b.collider->Serial();
    });
}

void World::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float length, LayerMask mask,
                          std::vector<CastHit>& hits) const {
    hits.clear();
    if (!IsFinite(origin) || !IsFinite(direction) || !std::isfinite(radius) || !std::isfinite(length) ||
        radius < 0.0f || length < 0.0f) {
        logging::Warning("World.CircleCastAll > bad cast from ({0}, {1}) radius {2} along ({3}, {4}) for {5}; no hits",
                         origin.x, origin.y, radius, direction.x, direction.y, length);
        return;
    }
    const Vector2d along = Vector2d::From(direction);
    const double size = Length(along);
    const Vector2d unit = size > 0.0 ? along * (1.0 / size) : Vector2d{};
    Cast(Vector2d::From(origin), radius, unit, size > 0.0 ? static_cast<double>(length) : 0.0, mask, hits);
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
    Cast(start, 0.0, unit, length, mask, hits);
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
