#pragma once
// The colliders of one scene and the exact queries the ball flight, the aim guide, the line
// strikes and the blasts ask of them. The world never moves anything; it only answers.
//
// Rules of every query (the ball flight relies on each of them):
//  - Up to date: the world keeps each collider's placed outline and bounds, and its owner tells it
//    of every change (Collider::PoseChanged or World::MarkDirty) when its pose or activity
//    changes. Each query first places the colliders marked since the last one, so moving,
//    activating, deactivating or disabling a collider shows in the very next query of the same
//    frame. A collider counts when it is enabled, its owner is active in the world and its layer is
//    in the mask. Triggers are included like any other collider.
//  - Exact, no skin: contact means exact touch. A circle at distance exactly `radius` from a
//    collider touches it; a cast that reaches a collider at exactly `length` hits it. Everything is
//    computed in double from the float inputs and rounded to float once at the end; there is no
//    tolerance in any result, and the same inputs give the same bits on the same machine. (The
//    bounds pre-test that picks which colliders get the exact test is widened by 1e-9 relative,
//    so that rounding of the sweep's box never drops a collider touched at exactly `length`.)
//  - Each collider is reported at most once, at its first contact.
//  - Order: nearest first by the reported (float) distance; equal distances in the order the
//    colliders were created (Collider::Serial), so that replays match.
//  - Start overlap: a collider the circle already overlaps or touches at the origin is a hit at
//    distance 0, with `point` the collider's closest boundary point and `normal` from that point
//    towards the origin. When the origin lies inside a polygon or on its boundary, `point` is on
//    the face least penetrated and `normal` is that face's outward normal. (Inside a circle
//    collider, the direction from its centre; at its very centre, against the cast, or up for an
//    overlap query or a cast without a direction.)
//  - Swept hit: `centroid` = origin + distance * direction (the circle's centre at contact),
//    `point` the contact point on the collider's boundary. On a face, `normal` is the face's
//    outward normal: axis faces give exactly (±1, 0) or (0, ±1), a brick's diagonal
//    (±1, ±1)/√2. At a corner, `normal` runs from the corner to the centroid. When a face and a
//    corner are met at the same distance, the face's normal is reported.
//  - A zero direction or a length of 0 reports only the start overlaps.
//  - Bad input (a negative or non-finite radius or length, a non-finite point) logs a warning
//    and reports nothing.
//  - A collider whose pose squeezes it to no area (a scale of 0) or is not finite is never hit.
//
// Allocation: the overloads that take an output vector clear it and fill it; reuse one vector
// per caller and no query allocates once the vector has grown. A caller that walks hits while
// making other queries (an item's line strike during the ball's walk) keeps one vector each.
//
// Cost: a query places the colliders marked since the last one (the owner's two calls each), then
// visits the cells of a uniform grid (ColliderGrid) that its box reaches; the exact tests run only
// for colliders whose bounds reach the cast. A board at rest costs no owner call at all. A cast
// longer than a few cells walks only the cells along its swept circle, in its order, so that
// CircleCastUntil can stop at its end; the hits are the same either way.
//
// A hit's collider pointer is valid until that collider's handle is destroyed.

#include <cstdint>
#include <vector>

#include "platform/physics2d/Aabb.h"
#include "platform/physics2d/CastHit.h"
#include "platform/physics2d/Collider.h"
#include "platform/physics2d/ColliderGrid.h"
#include "platform/physics2d/LayerMask.h"
#include "platform/physics2d/Vec2.h"
#include "platform/physics2d/Vector2d.h"

namespace physics2d {

// Says which hit ends a CircleCastUntil (the aim guide: the first brick or wall).
class CastEnd {
public:
    virtual ~CastEnd() = default;
    virtual bool Ends(const CastHit& hit) const = 0;
};

// How casts choose the cells they test. Both give the same hits; the choice is for comparing
// the two in tests and benchmarks.
enum class CastCells {
    Auto,      // a short cast tests the box around it, a long one walks along it
    Box,       // every cast tests every cell of the box around it
    Walk,      // every cast walks along its swept circle
    Every,     // every cast tests every collider: what the others must find
};

class World {
public:
    World() = default;
    // Colliders still alive stay valid objects but leave the world; their handles can be dropped later.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Registers a collider; refuses (null, with a log line) a missing owner, a layer outside 0..31
    // or a shape with a Problem().
    ColliderHandle Create(ColliderDefinition definition);
    std::size_t ColliderCount() const { return colliders_.size(); }

    // Every collider the circle of `radius` touches while its centre moves from `origin` along
    // `direction` (any length; it is normalised) for `length` world units.
    void CircleCastAll(Vec2 origin, float radius, Vec2 direction, float length, LayerMask mask,
                       std::vector<CastHit>& hits) const;
    std::vector<CastHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float length,
                                       LayerMask mask = kEveryLayer) const;

    // The first hits of CircleCastAll's list: up to the first hit that `end` accepts and every
    // hit no further than `beyond` past it (hit.distance <= ending.distance + beyond, in float),
    // the whole list when none is accepted. Stops walking the cast there, so a long cast costs
    // what lies before its end. A negative or NaN `beyond` counts as 0; an infinite one gives the
    // whole list.
    void CircleCastUntil(Vec2 origin, float radius, Vec2 direction, float length, LayerMask mask, const CastEnd& end,
                         float beyond, std::vector<CastHit>& hits) const;

    // Every collider the segment from `from` to `to` crosses, touches or starts in; a circle cast of
    // radius 0 (distance along the segment, the normal of the face entered).
    void LineCastAll(Vec2 from, Vec2 to, LayerMask mask, std::vector<CastHit>& hits) const;
    std::vector<CastHit> LineCastAll(Vec2 from, Vec2 to, LayerMask mask = kEveryLayer) const;

    // Every collider the circle overlaps or touches, in creation order.
    void OverlapCircleAll(Vec2 centre, float radius, LayerMask mask, std::vector<const Collider*>& colliders) const;
    std::vector<const Collider*> OverlapCircleAll(Vec2 centre, float radius, LayerMask mask = kEveryLayer) const;

    // The collider's exact world bounds now (no skin), whether or not it is active.
    static Aabb Bounds(const Collider& collider);

    // The collider's owner moved, turned, scaled, was (de)activated: place it again before the
    // next query. Cheap and idempotent; a collider of another world is ignored.
    void MarkDirty(Collider& collider);

    void SetCastCells(CastCells cells) { castCells_ = cells; }

private:
    friend class Collider;
    void Remove(Collider* collider);
    // Places the marked colliders and files them in the grid.
    void Refresh() const {
        if (!dirty_.empty() || grid_.NeedsLayout()) PlaceMarked();
    }
    void PlaceMarked() const;
    // Where CircleCastUntil may stop: its end test and the slack past the ending hit.
    struct Stop {
        const CastEnd* end = nullptr;
        float beyond = 0.0f;
    };
    void Cast(Vector2d origin, double radius, Vector2d direction, double length, LayerMask mask, Stop stop,
              std::vector<CastHit>& hits) const;

    std::vector<Collider*> colliders_;  // in creation order
    std::uint64_t nextSerial_ = 1;
    // The queries are const to their callers; the caches below only follow what owners reported.
    mutable std::vector<Collider*> dirty_;
    mutable ColliderGrid grid_;
    mutable std::uint64_t queryStamp_ = 0;
    CastCells castCells_ = CastCells::Auto;
};

}  // namespace physics2d
