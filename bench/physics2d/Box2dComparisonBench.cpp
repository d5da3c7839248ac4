// Our circle casts beside Box2D 2.4's (a b2DynamicTree of the same board's shapes in world
// coordinates, each candidate tested with b2ShapeCast), on the same board and the same casts:
// the flight's ball steps from free space, and the aim guide's casts of length 3 from the launch
// line, all hits and up to the first brick or wall. Box2D's tree is queried as it is meant to be:
// the sweep's box for a short cast, a ray cast through the tree for a long one (its fat boxes,
// 0.1 wider than the shapes, hold any ball radius), clipped at the first hit where that is all that
// is needed.
//
// Measured on the shared build machine (RelWithDebInfo, one run, 200 casts, medians of 3; the
// machine is shared, so single runs stray by 20%): free-space steps ours 26 us, Box2D 170 us (6.5x);
// the aim guide's casts up to the first brick or wall 66-67 us against Box2D's nearest hit
// 331-336 us (5x); every hit along the cast 325-331 us against 1009-1036 us (3.1x; BoxCells, the
// box around the whole cast as every cast tested it before, about 1 ms). The exact tests dominate
// the all-hits case: 15.5 per cast for 14.1 hits. Before the walk, our aim casts cost 1.16 ms
// (0.9x Box2D's every hit, 0.3x its nearest) and the free-space steps 32 us (5.2x).
//
// The Box2D cases also count the casts whose first collider differs from ours. Box2D reports a
// contact when the ball comes within its skin of a shape (b2ShapeCast stops at a target separation
// of b2_polygonRadius, 0.01, less its tolerance of half b2_linearSlop); ours is exact. So Box2D
// stops short by up to about 0.01, and takes a brick the ball only grazes, or one a hair behind
// another, first.

#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/physics2d/FullBoard.h"

namespace {

using namespace physics2d;
using namespace physics2d_bench;

// The tags that end an aim guide cast.
class BrickOrWallEnds : public CastEnd {
public:
    bool Ends(const CastHit& hit) const override { return hit.collider->Tag() != "Item"; }
};

struct Box2dHit {
    float distance;
    int index;  // in the board's creation order
};

// The board's colliders as Box2D shapes in world coordinates, in a dynamic tree.
class Box2dBoard {
public:
    explicit Box2dBoard(const FullBoard& board) {
        polygons_.resize(board.colliders.size());
        circles_.resize(board.colliders.size());
        for (std::size_t index = 0; index < board.colliders.size(); ++index) {
            const PlacedShape placed = board.colliders[index]->PlaceNow();
            b2Shape* shape = nullptr;
            if (placed.isCircle) {
                circles_[index].m_p.Set(static_cast<float>(placed.centre.x), static_cast<float>(placed.centre.y));
                circles_[index].m_radius = static_cast<float>(placed.radius);
                shape = &circles_[index];
            } else {
                b2Vec2 corners[b2_maxPolygonVertices];
                for (int corner = 0; corner < placed.cornerCount; ++corner) {
                    const Vector2d point = placed.corners[static_cast<std::size_t>(corner)];
                    corners[corner].Set(static_cast<float>(point.x), static_cast<float>(point.y));
                }
                polygons_[index].Set(corners, placed.cornerCount);
                shape = &polygons_[index];
            }
            proxies_.emplace_back();
            proxies_.back().Set(shape, 0);
            b2AABB bounds;
            shape->ComputeAABB(&bounds, identity_, 0);
            tree_.CreateProxy(bounds, reinterpret_cast<void*>(static_cast<std::uintptr_t>(index)));
        }
    }

    // Every hit of the cast, nearest first (ties in creation order).
    void CastAll(Vec2 origin, float radius, Vec2 direction, float length, bool alongRay, std::vector<Box2dHit>& hits) {
        Start(origin, radius, direction, length, false, hits);
        if (alongRay) {
            tree_.RayCast(this, Ray());
        } else {
            b2AABB box;
            const b2Vec2 end = input_.transformB.p + input_.translationB;
            box.lowerBound.Set(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
            box.upperBound.Set(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);
            tree_.Query(this, box);
        }
        Finish();
    }

    // The nearest hit only: the ray through the tree is clipped at each hit found.
    void CastFirst(Vec2 origin, float radius, Vec2 direction, float length, std::vector<Box2dHit>& hits) {
        Start(origin, radius, direction, length, true, hits);
        tree_.RayCast(this, Ray());
        Finish();
    }

    // b2DynamicTree's callbacks.
    bool QueryCallback(int32 proxyId) {
        Test(proxyId);
        return true;
    }
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const float lambda = Test(proxyId);
        return firstOnly_ && lambda >= 0.0f ? lambda : input.maxFraction;
    }

private:
    void Start(Vec2 origin, float radius, Vec2 direction, float length, bool firstOnly, std::vector<Box2dHit>& hits) {
        hits_ = &hits;
        hits_->clear();
        firstOnly_ = firstOnly;
        length_ = length;
        ball_.m_radius = radius;
        ballProxy_.Set(&ball_, 0);
        input_.proxyB = ballProxy_;
        input_.transformA = identity_;
        input_.transformB.Set(b2Vec2(origin.x, origin.y), 0.0f);
        const float size = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        input_.translationB.Set(direction.x / size * length, direction.y / size * length);
    }
    b2RayCastInput Ray() const {
        b2RayCastInput ray;
        ray.p1 = input_.transformB.p;
        ray.p2 = input_.transformB.p + input_.translationB;
        ray.maxFraction = 1.0f;
        return ray;
    }
    // The cast against one shape: its fraction of the cast, or -1 for none.
    float Test(int32 proxyId) {
        const int index = static_cast<int>(reinterpret_cast<std::uintptr_t>(tree_.GetUserData(proxyId)));
        input_.proxyA = proxies_[static_cast<std::size_t>(index)];
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input_)) return -1.0f;
        hits_->push_back({output.lambda * length_, index});
        return output.lambda;
    }
    void Finish() {
        std::sort(hits_->begin(), hits_->end(), [](const Box2dHit& a, const Box2dHit& b) {
            return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
        });
        if (firstOnly_ && hits_->size() > 1) hits_->erase(hits_->begin() + 1, hits_->end());
    }

    b2DynamicTree tree_;
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2DistanceProxy> proxies_;
    b2Transform identity_ = [] {
        b2Transform transform;
        transform.SetIdentity();
        return transform;
    }();
    b2CircleShape ball_;
    b2DistanceProxy ballProxy_;
    b2ShapeCastInput input_{};
    bool firstOnly_ = false;
    float length_ = 0.0f;
    std::vector<Box2dHit>* hits_ = nullptr;
};

int IndexOf(const FullBoard& board, const Collider* collider) {
    for (std::size_t index = 0; index < board.colliders.size(); ++index) {
        if (board.colliders[index].get() == collider) return static_cast<int>(index);
    }
    return -1;
}

// How often Box2D's first collider differs from ours, and how: a graze only one of the two sees,
// or a different first collider whose contact (by ours) lies within `nearTie` of our first.
struct Disagreements {
    int casts = 0;
    int differ = 0;
    int onlyOurs = 0;
    int onlyBox2d = 0;
    int nearTies = 0;
    double largestGap = 0.0;  // between our distances of the two first colliders
    int startsWithinSkin = 0;  // of onlyOurs: our hit lies within 0.01 of the start
    double largestEarly = 0.0;  // how much nearer Box2D puts the same first contact

    void Count(const FullBoard& board, const std::vector<CastHit>& ours, const std::vector<Box2dHit>& theirs,
               Vec2 origin, float radius, Vec2 direction, float length) {
        ++casts;
        if (ours.empty() && theirs.empty()) return;
        if (!ours.empty() && !theirs.empty() && IndexOf(board, ours[0].collider) == theirs[0].index) {
            largestEarly = std::max(largestEarly, static_cast<double>(ours[0].distance - theirs[0].distance));
            return;
        }
        ++differ;
        if (theirs.empty()) {
            ++onlyOurs;
            if (ours[0].distance <= 0.01f) ++startsWithinSkin;
            return;
        }
        if (ours.empty()) {
            ++onlyBox2d;
            return;
        }
        // Where our cast meets Box2D's first collider.
        const Collider* theirFirst = board.colliders[static_cast<std::size_t>(theirs[0].index)].get();
        const std::vector<CastHit> all = board.world.CircleCastAll(origin, radius, direction, length);
        const auto found = std::find_if(all.begin(), all.end(), [&](const CastHit& hit) { return hit.collider == theirFirst; });
        if (found == all.end()) {
            ++onlyBox2d;
            return;
        }
        const double gap = found->distance - ours[0].distance;
        largestGap = std::max(largestGap, gap);
        if (gap <= 0.01) ++nearTies;
    }
    void Report(benchmark::State& state) const {
        state.counters["casts"] = casts;
        state.counters["first_differs"] = differ;
        state.counters["graze_only_ours"] = onlyOurs;
        state.counters["graze_only_box2d"] = onlyBox2d;
        state.counters["within_0.01_behind"] = nearTies;
        state.counters["largest_gap"] = largestGap;
        state.counters["only_ours_within_0.01"] = startsWithinSkin;
        state.counters["same_first_box2d_nearer_by"] = largestEarly;
    }
};

// The flight's ball steps from free space, all hits: ours (the box around each step) and Box2D's.
void BM_Ours_FreeSpaceStepsOf200(benchmark::State& state) {
    FullBoard board;
    std::vector<CastHit> hits;
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Cast& cast : board.freeCasts) {
            board.world.CircleCastAll(cast.origin, kBallRadius, cast.direction, kBallStep, kEveryLayer, hits);
            found += hits.size();
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_Ours_FreeSpaceStepsOf200)->Unit(benchmark::kMicrosecond);

void BM_Box2d_FreeSpaceStepsOf200(benchmark::State& state) {
    FullBoard board;
    Box2dBoard box2d(board);
    std::vector<Box2dHit> hits;
    std::vector<CastHit> ours;
    Disagreements disagreements;
    for (const Cast& cast : board.freeCasts) {
        box2d.CastAll(cast.origin, kBallRadius, cast.direction, kBallStep, false, hits);
        board.world.CircleCastAll(cast.origin, kBallRadius, cast.direction, kBallStep, kEveryLayer, ours);
        disagreements.Count(board, ours, hits, cast.origin, kBallRadius, cast.direction, kBallStep);
    }
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Cast& cast : board.freeCasts) {
            box2d.CastAll(cast.origin, kBallRadius, cast.direction, kBallStep, false, hits);
            found += hits.size();
        }
    }
    benchmark::DoNotOptimize(found);
    disagreements.Report(state);
}
BENCHMARK(BM_Box2d_FreeSpaceStepsOf200)->Unit(benchmark::kMicrosecond);

// The aim guide's casts, every hit along the 3 units: ours as before (every cell of the box
// around the cast), ours walking along the cast, and Box2D's ray through its tree.
void AimAll(benchmark::State& state, CastCells cells) {
    FullBoard board;
    board.world.SetCastCells(cells);
    std::vector<CastHit> hits;
    std::size_t found = 0;
    long long casts = 0;
    for (auto _ : state) {
        for (std::size_t index = 0; index < board.aimCasts.size(); ++index) {
            const Cast& cast = board.aimCasts[index];
            board.world.CircleCastAll(cast.origin, AimRadius(index), cast.direction, kAimLength, kEveryLayer, hits);
            found += hits.size();
        }
        casts += static_cast<long long>(board.aimCasts.size());
    }
    state.counters["hits_per_cast"] = static_cast<double>(found) / static_cast<double>(casts);
}
void BM_Ours_AimCastsOf200_All_BoxCells(benchmark::State& state) { AimAll(state, CastCells::Box); }
void BM_Ours_AimCastsOf200_All(benchmark::State& state) { AimAll(state, CastCells::Auto); }
BENCHMARK(BM_Ours_AimCastsOf200_All_BoxCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours_AimCastsOf200_All)->Unit(benchmark::kMicrosecond);

void BM_Box2d_AimCastsOf200_All(benchmark::State& state) {
    FullBoard board;
    Box2dBoard box2d(board);
    std::vector<Box2dHit> hits;
    std::size_t found = 0;
    long long casts = 0;
    for (auto _ : state) {
        for (std::size_t index = 0; index < board.aimCasts.size(); ++index) {
            const Cast& cast = board.aimCasts[index];
            box2d.CastAll(cast.origin, AimRadius(index), cast.direction, kAimLength, true, hits);
            found += hits.size();
        }
        casts += static_cast<long long>(board.aimCasts.size());
    }
    state.counters["hits_per_cast"] = static_cast<double>(found) / static_cast<double>(casts);
}
BENCHMARK(BM_Box2d_AimCastsOf200_All)->Unit(benchmark::kMicrosecond);

// The aim guide's casts up to the first brick or wall (and a ball radius past it, as the guide
// reads them), ours; Box2D's nearest hit.
void BM_Ours_AimCastsOf200_UntilBrickOrWall(benchmark::State& state) {
    FullBoard board;
    const BrickOrWallEnds end;
    std::vector<CastHit> hits;
    std::size_t found = 0;
    for (auto _ : state) {
        for (std::size_t index = 0; index < board.aimCasts.size(); ++index) {
            const Cast& cast = board.aimCasts[index];
            const float radius = AimRadius(index);
            board.world.CircleCastUntil(cast.origin, radius, cast.direction, kAimLength, kEveryLayer, end, radius, hits);
            found += hits.size();
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_Ours_AimCastsOf200_UntilBrickOrWall)->Unit(benchmark::kMicrosecond);

void BM_Box2d_AimCastsOf200_First(benchmark::State& state) {
    FullBoard board;
    Box2dBoard box2d(board);
    std::vector<Box2dHit> hits;
    std::vector<CastHit> ours;
    Disagreements disagreements;
    for (std::size_t index = 0; index < board.aimCasts.size(); ++index) {
        const Cast& cast = board.aimCasts[index];
        const float radius = AimRadius(index);
        box2d.CastFirst(cast.origin, radius, cast.direction, kAimLength, hits);
        board.world.CircleCastAll(cast.origin, radius, cast.direction, kAimLength, kEveryLayer, ours);
        disagreements.Count(board, ours, hits, cast.origin, radius, cast.direction, kAimLength);
    }
    std::size_t found = 0;
    for (auto _ : state) {
        for (std::size_t index = 0; index < board.aimCasts.size(); ++index) {
            const Cast& cast = board.aimCasts[index];
            box2d.CastFirst(cast.origin, AimRadius(index), cast.direction, kAimLength, hits);
            found += hits.size();
        }
    }
    benchmark::DoNotOptimize(found);
    disagreements.Report(state);
}
BENCHMARK(BM_Box2d_AimCastsOf200_First)->Unit(benchmark::kMicrosecond);

}  // namespace
