/*
 * Turns the remaining counts of a stage row into one weighted draw per cell. CreateBlock_Data
 * lists the kinds allowed at the place with their weights, and CreateBlock2 draws one number over
 * their sum and walks the same list to find the kind. The caller then has to keep the state up to
 * date: Take lowers the count of what was placed, and cblockdata::Count raises or resets the
 * counters that feed the next draw. GetItem and GetItemBlock are separate draws that pick a number
 * from 1 to 4 and use neither counts nor counters.
 */
#include "editor/generator/model/WeightedKindDraw.h"

#include <algorithm>
#include <cstdint>

#include "editor/board/EditorCell.h"

namespace {

// The whole-number weights, counted wide so that a huge count cannot overflow.
float WholeWeight(std::int64_t factor, int count) { return static_cast<float>(factor * count); }

// A rare kind's weight: its own count and its counter, both at the same weight per cell.
float RareWeight(float perCell, int count, float counter) {
    return perCell * static_cast<float>(count) + perCell * counter;
}

// Each test compares against a running total, so a weight is the width of its band. With the
// default item weights 3000, 3000, 1000 and 1000, a = 6500 is not below 3000 or 6000 but is below
// 7000, which gives 3. Whatever reaches the last band gives 4, so w4 matters only through the
// total.
int NumberByWeight(EditorRandom& random, int w1, int w2, int w3, int w4) {
    const int a = random.R(0, w1 + w2 + w3 + w4);
    if (a < w1) return 1;
    if (a < w1 + w2) return 2;
    if (a < w1 + w2 + w3) return 3;
    return 4;
}

}  // namespace

RemainingCounts RemainingCounts::Of(const MapXML_Schema& row) {
    return {row.Blank,      row.Default,    row.Triangle,    row.Item,
            row.BrickItem,  row.DefaultFix, row.TriangleFix, row.DefaultHpBonus};
}

// The count is not held at 0 here; CreateBlock_Data copes with negative counts by leaving the kind
// out.
bool RemainingCounts::Take(int code, int cells) {
    int* count = nullptr;
    switch (code) {
        case cell_code::kEmpty: count = &Blank; break;
        case cell_code::kPlain: count = &Default; break;
        case cell_code::kTriangle: count = &Triangle; break;
        case cell_code::kLineDamageItem: count = &Item; break;
        case cell_code::kBomb: count = &BrickItem; break;
        case cell_code::kFixedPlain: count = &DefaultFix; break;
        case cell_code::kFixedTriangle: count = &TriangleFix; break;
        case cell_code::kBonus: count = &DefaultHpBonus; break;
        default: return false;
    }
    *count -= cells;
    return true;
}

void cblockdata::AddAll() {
    Item += 1.0f;
    BrickItem += 1.0f;
    DefaultFix += 1.0f;
    TriangleFix += 1.0f;
}

void cblockdata::SpendItem(int code) {
    switch (code) {
        case cell_code::kLineDamageItem: Item = 0.0f; break;
        case cell_code::kBomb: BrickItem = 0.0f; break;
        case cell_code::kFixedPlain: DefaultFix = 0.0f; break;
        case cell_code::kFixedTriangle: TriangleFix = 0.0f; break;
        default: break;
    }
}

void cblockdata::Count(int outcome) {
    switch (outcome) {
        case cell_code::kEmpty:
        case cell_code::kPlain:
        case cell_code::kTriangle: AddAll(); break;
        // Bonus bricks also come through here, and SpendItem ignores their code, so they neither
        // raise nor reset a counter.
        default: SpendItem(outcome); break;
    }
}

std::vector<sblockdata> CreateBlock_Data(const RemainingCounts& counts, const KindDrawPlace& place,
                                         const cblockdata& counters) {
    std::vector<sblockdata> entries;
    // A negative bonus can push a weight below 0; it is held at 0 so that the sum stays a range.
    auto add = [&entries](int count, int code, float weight) {
        // A kind with nothing left gets no entry, however high its counter has grown.
        if (count > 0) entries.push_back({count, code, std::max(weight, 0.0f)});
    };
    // The per-cell weight applies to the count and the counter alike. With linemag 2 and resetper
    // 10 an item cell weighs 40, so 3 items left and a counter of 5 give 40 * 3 + 40 * 5 = 320.
    // Longer stages thus favour items and bombs over blanks, which stay at 100 per cell.
    const float itemPerCell = place.linemag * 15.0f + static_cast<float>(place.resetper);
    const float bombPerCell = place.linemag * 10.0f + static_cast<float>(place.resetper);
    const bool fixedLine = place.current_ypos <= 2;  // fixed blocks stand on lines 1 to 3 only
    const bool onAxis = place.mirrormodel && place.current_xpos == place.axis_xpos;

    add(counts.Blank, cell_code::kEmpty, WholeWeight(100, counts.Blank));
    add(counts.Default, cell_code::kPlain, WholeWeight(100, counts.Default));
    if (!onAxis) {
        // resetper is widened before 105 is added, so neither the sum nor the product with the
        // count can overflow an int.
        add(counts.Triangle, cell_code::kTriangle, WholeWeight(std::int64_t{place.resetper} + 105, counts.Triangle));
    }
    add(counts.Item, cell_code::kLineDamageItem, RareWeight(itemPerCell, counts.Item, counters.Item));
    add(counts.BrickItem, cell_code::kBomb, RareWeight(bombPerCell, counts.BrickItem, counters.BrickItem));
    if (fixedLine) {
        // fixplus scales only the share of the count; the counter adds a full 100 per step. With 2
        // left, fixplus 0.5 and a counter of 3 the weight is 100 + 300 = 400.
        add(counts.DefaultFix, cell_code::kFixedPlain,
            static_cast<float>(counts.DefaultFix) * 100.0f * place.fixplus + counters.DefaultFix * 100.0f);
        add(counts.TriangleFix, cell_code::kFixedTriangle,
            static_cast<float>(counts.TriangleFix) * 100.0f * place.fixplus + counters.TriangleFix * 100.0f);
    }
    add(counts.DefaultHpBonus, cell_code::kBonus,
        WholeWeight(std::int64_t{place.resetper} + 105, counts.DefaultHpBonus));
    return entries;
}

int CreateBlock2(EditorRandom& random, const RemainingCounts& counts, const KindDrawPlace& place,
                 const cblockdata& counters) {
    const std::vector<sblockdata> entries = CreateBlock_Data(counts, place, counters);
    float sum = 0.0f;
    // The sum is taken in the same order as the walk below, so both round alike and the last
    // running value equals the sum.
    for (const sblockdata& entry : entries) sum += entry.percent;
    const float r = random.Rf(0.0f, sum);
    float running = 0.0f;
    for (const sblockdata& entry : entries) {
        running += entry.percent;
        // The comparison is strict, so an entry of weight 0 adds no range and cannot be chosen.
        // With only 10 blanks (1000) and 5 plain bricks (500) left, r = 1200 passes the first
        // entry and falls below 1500, which gives a plain brick.
        if (r < running) return entry.value;
    }
    return cell_code::kEmpty;
}

int GetItem(EditorRandom& random, const KindNumberWeights& weights) {
    return NumberByWeight(random, weights.itemper1, weights.itemper2, weights.itemper3, weights.itemper4);
}

int GetItemBlock(EditorRandom& random, const KindNumberWeights& weights) {
    return NumberByWeight(random, weights.itemblockper1, weights.itemblockper2, weights.itemblockper3,
                          weights.itemblockper4);
}
