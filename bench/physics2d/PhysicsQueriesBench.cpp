// Per-frame cost of the ball flight's queries on a full 11 x 14 board with walls and items
// (FullBoard.h): one circle cast of the ball's radius (0.025) over one step (0.042) per ball, 200 in
// the worst frame. The casts of these cases start anywhere on the board, mostly inside a brick; the
// flight's casts from free space and the aim guide's long casts are measured beside Box2D's in
// Box2dComparisonBench.cpp.
// The world keeps each collider's placed outline in a uniform grid (ColliderGrid) and places again
// only what its owners marked as changed; the EngineBoard cases build the same board from engine
// objects with collider components, whose transform changes mark them.
// Measured on the shared build machine (RelWithDebInfo): about 0.21 us per cast and 42 us per 200,
// the same through engine objects, no allocation per query; a line move of the whole board before
// the 200 casts adds about 24 us (every brick placed again). Before the cache, reading every pose
// live at each query cost about 1.25 us per cast and 250 us per 200. BoundsGrid below, a grid that
// places every candidate again at each query, stays for comparison (about 120 us per 200).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bench/physics2d/FullBoard.h"
#include "bench/support/AllocationCounter.h"
#include "platform/colliders/BoxCollider2D.h"
#include "platform/colliders/CircleCollider2D.h"
#include "platform/colliders/PolygonCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/physics2d/ShapeCast.h"
#include "platform/physics2d/World.h"

namespace {

using namespace physics2d;
using namespace physics2d_bench;

// A uniform grid of collider indices by cached bounds, for comparison only.
class BoundsGrid {
public:
    explicit BoundsGrid(const FullBoard& board) : board_(board) {
        cells_.resize(kGridColumns * kGridRows);
        for (std::size_t index = 0; index < board.colliders.size(); ++index) {
            const Aabb bounds = World::Bounds(*board.colliders[index]);
            for (int row = RowOf(bounds.min.y); row <= RowOf(bounds.max.y); ++row) {
                for (int column = ColumnOf(bounds.min.x); column <= ColumnOf(bounds.max.x); ++column) {
                    cells_[static_cast<std::size_t>(row * kGridColumns + column)].push_back(index);
                }
            }
        }
        seenStamp_.assign(board.colliders.size(), 0);
    }

    std::size_t Cast(const Cast& cast, std::vector<CastHit>& hits) {
        hits.clear();
        ++stamp_;
        const Vector2d origin = Vector2d::From(cast.origin);
        const Vector2d direction = Vector2d::From(cast.direction) * (1.0 / Length(Vector2d::From(cast.direction)));
        const Vector2d end = origin + direction * static_cast<double>(kBallStep);
        const double reach = kBallRadius;
        for (int row = RowOf(static_cast<float>(std::min(origin.y, end.y) - reach));
             row <= RowOf(static_cast<float>(std::max(origin.y, end.y) + reach)); ++row) {
            for (int column = ColumnOf(static_cast<float>(std::min(origin.x, end.x) - reach));
                 column <= ColumnOf(static_cast<float>(std::max(origin.x, end.x) + reach)); ++column) {
                for (std::size_t index : cells_[static_cast<std::size_t>(row * kGridColumns + column)]) {
                    if (seenStamp_[index] == stamp_) continue;
                    seenStamp_[index] = stamp_;
                    const Collider& collider = *board_.colliders[index];
                    if (!collider.IsActiveInWorld()) continue;
                    if (auto contact = CastContact(collider.PlaceNow(), origin, reach, direction, kBallStep)) {
                        hits.push_back({static_cast<float>(contact->distance), 0.0f, contact->point.ToFloat(),
                                        contact->centroid.ToFloat(), contact->normal.ToFloat(), &collider});
                    }
                }
            }
        }
        return hits.size();
    }

private:
    static constexpr int kGridColumns = 16;
    static constexpr int kGridRows = 20;
    static constexpr double kGridLeft = -0.8;
    static constexpr double kGridBottom = -1.0;
    static int ColumnOf(float x) { return std::clamp(static_cast<int>(std::floor((x - kGridLeft) / kCell)), 0, kGridColumns - 1); }
    static int RowOf(float y) { return std::clamp(static_cast<int>(std::floor((y - kGridBottom) / kCell)), 0, kGridRows - 1); }

    const FullBoard& board_;
    std::vector<std::vector<std::size_t>> cells_;
    std::vector<unsigned> seenStamp_;
    unsigned stamp_ = 0;
};

void ReportAllocations(benchmark::State& state, long long before, long long casts) {
    state.counters["allocations_per_cast"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(casts));
}

// One ball step's cast, the casts taken in turn over the board (FullBoard: plain owners;
// EngineBoard: engine objects with collider components).
template <typename Board>
void CircleCast_OneBallStep(benchmark::State& state) {
    Board board;
    std::vector<CastHit> hits;
    std::size_t next = 0;
    for (const Cast& cast : board.casts) board.world.CircleCastAll(cast.origin, kBallRadius, cast.direction, kBallStep, kEveryLayer, hits);
    const long long before = bench::AllocationCount();
    long long casts = 0;
    for (auto _ : state) {
        const Cast& cast = board.casts[next];
        next = (next + 1) % board.casts.size();
        board.world.CircleCastAll(cast.origin, kBallRadius, cast.direction, kBallStep, kEveryLayer, hits);
        benchmark::DoNotOptimize(hits.data());
        ++casts;
    }
    ReportAllocations(state, before, casts);
}

// The per-frame worst case: every one of the frame's casts.
template <typename Board>
void CircleCast_WorstFrameOf200(benchmark::State& state) {
    Board board;
    std::vector<CastHit> hits;
    for (const Cast& cast : board.casts) board.world.CircleCastAll(cast.origin, kBallRadius, cast.direction, kBallStep, kEveryLayer, hits);
    const long long before = bench::AllocationCount();
    long long casts = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Cast& cast : board.casts) {
            board.world.CircleCastAll(cast.origin, kBallRadius, cast.direction, kBallStep, kEveryLayer, hits);
            found += hits.size();
        }
        casts += kCastsPerFrame;
    }
    benchmark::DoNotOptimize(found);
    ReportAllocations(state, before, casts);
    state.counters["hits_per_cast"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(casts));
}

BENCHMARK(CircleCast_OneBallStep<FullBoard>)->Name("BM_CircleCast_OneBallStep");
BENCHMARK(CircleCast_WorstFrameOf200<FullBoard>)->Name("BM_CircleCast_WorstFrameOf200")->Unit(benchmark::kMicrosecond);


void BM_GridForComparison_WorstFrameOf200(benchmark::State& state) {
    FullBoard board;
    BoundsGrid grid(board);
    std::vector<CastHit> hits;
    for (const Cast& cast : board.casts) grid.Cast(cast, hits);
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Cast& cast : board.casts) found += grid.Cast(cast, hits);
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_GridForComparison_WorstFrameOf200)->Unit(benchmark::kMicrosecond);

// The same board built as the game builds it: brick and item objects with collider components under
// a board object scaled by 1/640, walls as objects of their own.
struct EngineBoard {
    World world;  // outlives the engine's objects
    engine::Engine engine;
    engine::Object* board = nullptr;
    std::vector<Cast> casts = FullBoard().casts;

    EngineBoard() {
        SetCurrent(&world);
        board = engine::CreateObject("Board");
        board->SetLocalScale({1.0f / 640.0f, 1.0f / 640.0f, 1.0f});
        const float h = 32.0f;
        const std::vector<std::vector<Vec2>> outlines = {{{-h, h}, {-h, -h}, {h, -h}, {h, h}},
                                                         {{-h, h}, {-h, -h}, {h, -h}},
                                                         {{-h, -h}, {h, h}, {-h, h}},
                                                         {{h, h}, {h, -h}, {-h, h}},
                                                         {{h, h}, {-h, -h}, {h, -h}}};
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int cell = row * kColumns + column;
                engine::Object* piece = engine::CreateObject(cell % 7 == 3 ? "Item" : "Brick", board);
                piece->SetLocalPosition({(column - 5) * 64.0f, 448.0f - row * 64.0f});
                if (cell % 7 == 3) {
                    piece->AddComponent<CircleCollider2D>()->SetRadius(30.0f);
                } else {
                    piece->AddComponent<PolygonCollider2D>()->SetPoints(outlines[static_cast<std::size_t>(cell % 5)]);
                }
            }
        }
        const auto wall = [](Vec2 size, engine::Vec3 position) {
            engine::Object* object = engine::CreateObject("Wall");
            object->SetLocalPosition(position);
            object->AddComponent<BoxCollider2D>()->SetSize(size);
        };
        wall({1.3f, 0.1f}, {0.0f, 0.8f});
        wall({0.1f, 1.6f}, {-0.6f, 0.0f});
        wall({0.1f, 1.6f}, {0.6f, 0.0f});
    }
    ~EngineBoard() { SetCurrent(nullptr); }
};

BENCHMARK(CircleCast_OneBallStep<EngineBoard>)->Name("BM_EngineBoard_CircleCast_OneBallStep");
BENCHMARK(CircleCast_WorstFrameOf200<EngineBoard>)->Name("BM_EngineBoard_WorstFrameOf200")->Unit(benchmark::kMicrosecond);


// A turn's line move: the board object moves (every brick's collider placed again), then a frame's casts.
void BM_EngineBoard_LineMoveThen200(benchmark::State& state) {
    EngineBoard board;
    std::vector<CastHit> hits;
    for (const Cast& cast : board.casts) board.world.CircleCastAll(cast.origin, kBallRadius, cast.direction, kBallStep, kEveryLayer, hits);
    const long long before = bench::AllocationCount();
    long long casts = 0;
    bool down = false;
    for (auto _ : state) {
        down = !down;
        board.board->SetLocalPosition({0.0f, down ? -0.1f : 0.0f});
        for (const Cast& cast : board.casts) {
            board.world.CircleCastAll(cast.origin, kBallRadius, cast.direction, kBallStep, kEveryLayer, hits);
        }
        casts += kCastsPerFrame;
    }
    ReportAllocations(state, before, casts);
}
BENCHMARK(BM_EngineBoard_LineMoveThen200)->Unit(benchmark::kMicrosecond);

void BM_LineCast_RowStrike(benchmark::State& state) {
    FullBoard board;
    std::vector<CastHit> hits;
    board.world.LineCastAll({-0.65f, 0.2f}, {1.05f, 0.2f}, kEveryLayer, hits);
    const long long before = bench::AllocationCount();
    long long casts = 0;
    for (auto _ : state) {
        board.world.LineCastAll({-0.65f, 0.2f}, {1.05f, 0.2f}, kEveryLayer, hits);
        benchmark::DoNotOptimize(hits.data());
        ++casts;
    }
    ReportAllocations(state, before, casts);
}
BENCHMARK(BM_LineCast_RowStrike);

}  // namespace
