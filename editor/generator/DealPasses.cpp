/*
 * Deals triangles, bombs or line-damage items over a stage's empty cells, with one routine steered
 * by a plan. The constructor splits the row's count into quotas, Run redraws the board without the
 * old pieces of that kind and sets the counters, and Visit decides the empty cells one by one. A
 * single draw settles both whether a cell gets a piece and which turn or number it has, so
 * counters and quotas must change together.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "editor/generator/BoardRedraw.h"
#include "editor/generator/GeneratorCells.h"
#include "editor/generator/GeneratorPasses.h"
#include "editor/generator/GeneratorStage.h"
#include "platform/log/Log.h"

namespace {

using namespace generator_cells;

enum class DealtKind { Triangle, Bomb, Item };

struct DealPlan {
    DealtKind kind;
    const char* name;
    int code;  // the pass's own code: the redraw turns it into empty cells first
    // Points to the row field that holds the number of pieces, which lets one class serve three
    // different fields.
    std::int32_t MapXML_Schema::*count;
};

constexpr DealPlan kTrianglePlan{DealtKind::Triangle, "triangles", cell_code::kTriangle, &MapXML_Schema::Triangle};
constexpr DealPlan kBombPlan{DealtKind::Bomb, "bombs", cell_code::kBomb, &MapXML_Schema::BrickItem};
constexpr DealPlan kItemPlan{DealtKind::Item, "line-damage items", cell_code::kLineDamageItem, &MapXML_Schema::Item};

// A deal without replacement over the empty cells: each becomes the kind with the chance of the
// pieces still to place over the cells still to visit, its turn or number in proportion to the
// quotas still open.
class Deal {
public:
    // Each piece to deal draws its band in advance: 2600 falls in band 1, for example. For
    // triangles the fourth band is not stored, because turn 90 simply takes what the other three
    // quotas leave over.
    Deal(EditorBoard& board, EditorRandom& random, const MapXML_Schema& row, const DealPlan& plan)
        : board(board), random(random), row(row), plan(plan), count(row.*plan.count) {
        for (std::int64_t draw = 0; draw < count; ++draw) {
            const int u = random.R(0, 10000);
            const std::size_t band = u < 2500 ? 0 : u < 5000 ? 1 : u < 7500 ? 2 : 3;
            if (plan.kind != DealtKind::Triangle || band < 3) ++quota[band];  // triangles: 7500 and up count nowhere
        }
    }

    // Meant for one call per object, since the visits use up the quotas drawn in the constructor.
    void Run() {
        board.alllinecnt = row.LineCount;
        board.currnetpluscnt_num = 0;
        std::vector<ChangeBlockData> records;
        const int blank = ReSetCurrentScreen(board, row.LineCount, records, plan.code);
        // The redraw has to come first, because blank includes the cells freed from old pieces.
        // With Total 50, a count of 10 and 60 blank cells, n is 40 and b is 30.
        n = std::min<std::int64_t>(std::int64_t{row.Total} - count, blank);
        b = n - count;
        left = count;
        WalkTopDown(board, row.LineCount, [this](int, int, EditorCell& cell) { Visit(cell); });
        logging::Info("Editor.Generator > stage {0}: placed {1} of {2} {3}", row.Stage, count - left, count, plan.name);
    }

private:
    // Each decided cell takes one from n and one from either b or left, which keeps n = b + left.
    // Once n is used up, the remaining empty cells of the walk are not touched.
    void Visit(EditorCell& cell) {
        if (n <= 0 || cell.code != cell_code::kEmpty) return;
        const BoardGeometry& geometry = board.Geometry();
        DressCandidate(cell, plan.kind == DealtKind::Item ? geometry.itemSize : geometry.cellSize, "50");
        if (left <= 0) {
            Empty(cell);
            return;
        }
        const std::int64_t r = random.R(0, static_cast<int>(std::min<std::int64_t>(n * 100, INT32_MAX)));
        // The draw runs over a scale of 100 per cell: the first b * 100 mean empty, and the rest
        // is shared out among the open quotas by the Place methods.
        if (r < b * 100) {
            Empty(cell);
            --b;
        } else {
            plan.kind == DealtKind::Triangle ? PlaceTriangle(cell, r) : PlaceNumbered(cell, r);
            --left;
        }
        --n;
    }

    // With b = 6 and quotas 1, 1 and 1 the limits are 700, 800 and 900: a draw of 650 gives turn
    // 0, 750 gives 270, 850 gives 180 and 950 gives 90. Turn 90 has no quota to reduce.
    void PlaceTriangle(EditorCell& cell, std::int64_t r) {
        const std::int64_t q1 = (b + quota[0]) * 100, q2 = (b + quota[0] + quota[1]) * 100,
                           q3 = (b + quota[0] + quota[1] + quota[2]) * 100;
        cell.code = cell_code::kTriangle;
        cell.picture = "brick_5_1";
        if (r > q3) {
            cell.turn = 90, cell.label = "54";
        } else if (r > q2) {
            cell.turn = 180, cell.label = "53", --quota[2];
        } else if (r > q1) {
            cell.turn = 270, cell.label = "52", --quota[1];
        } else {
            cell.turn = 0, cell.label = "51", --quota[0];
        }
    }

    void PlaceNumbered(EditorCell& cell, std::int64_t r) {
        std::size_t index = 0;  // number - 1
        std::int64_t from = b;
        // Moves the limit up by one quota at a time and keeps the last number whose start the draw
        // reaches. With b = 6 and quotas 1, 2, 0 and 1 the limits are 700, 900 and 900, so 750
        // gives number 2 and 950 gives number 4; number 3 is skipped, as its share is empty.
        for (std::size_t next = 1; next < quota.size(); ++next) {
            from += quota[next - 1];
            if (r >= from * 100) index = next;
        }
        --quota[index];
        cell.label = "5" + std::to_string(index + 1);
        if (plan.kind == DealtKind::Bomb) {
            cell.code = cell_code::kBomb;
            cell.picture = std::string(kBombPictures[index]);
        } else {
            cell.code = cell_code::kLineDamageItem;
            cell.picture = std::string(kItemPictures[index]);
            cell.labelShown = false;
        }
    }

    EditorBoard& board;
    EditorRandom& random;
    const MapXML_Schema& row;
    const DealPlan& plan;
    std::int64_t count;
    // Pieces still open per number less one, or for triangles per turn in the order 0, 270, 180.
    std::array<std::int64_t, 4> quota{};
    // Cells still to decide, cells among them to leave empty, and pieces still to place.
    std::int64_t n = 0, b = 0, left = 0;
};

// The random source, the typed stage and its row must all be there before the deal starts; if one
// is absent, the pass ends without dealing.
void RunDeal(EditorSession& session, const DealPlan& plan) {
    EditorRandom* random = GeneratorRandom(session);
    if (!random) return;
    auto stage = TypedGeneratorStage(session);
    if (!stage) return;
    const MapXML_Schema* row = GeneratorRow(session, *stage);
    if (!row) return;
    Deal(session.board, *random, *row, plan).Run();
    session.Report("Stage " + std::to_string(stage->stage) + ": " + plan.name + " dealt");
}

}  // namespace

void createfile_xml_triangleblock(EditorSession& session) { RunDeal(session, kTrianglePlan); }
void createfile_xml_blockitemblock(EditorSession& session) { RunDeal(session, kBombPlan); }
void createfile_xml_itemblock(EditorSession& session) { RunDeal(session, kItemPlan); }
