/*
 * Checks the weighted draw that picks the next cell's kind, and the draws that pick item and bomb
 * numbers. The weights come from how many of each kind are left, the place being filled and a set
 * of counters. One test compares the resulting entries directly; others feed a single scripted
 * number and look at the code that comes out. A kind is chosen by adding up weights in entry order
 * until the sum exceeds the drawn number.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editor/EditorRandom.h"
#include "editor/generator/model/WeightedKindDraw.h"

namespace {

RemainingCounts EveryKind(int count) { return {count, count, count, count, count, count, count, count}; }

}  // namespace

TEST(WeightedKindDraw, DrawLandsInTheFirstEntryWhoseRunningSumPassesIt) {
    // One of each kind on line 1 with fixplus 1 and linemag 1: weights 100, 100, 105, 15, 10, 100,
    // 100, 105, running sums 100, 200, 305, 320, 330, 430, 530, 635.
    KindDrawPlace place;
    place.fixplus = 1.0f;
    place.linemag = 1.0f;
    // The sum must be strictly greater than r. At 330.0 the sum after code 6 is exactly 330 and
    // does not pass, so the next entry, code 15 with sum 430, is taken.
    const std::pair<double, int> cases[] = {
        {0.0, 1},    {99.5, 1},  {100.0, 2}, {199.9, 2}, {200.0, 4}, {304.9, 4}, {305.0, 5},
        {319.9, 5},  {320.0, 6}, {330.0, 15}, {430.0, 16}, {530.0, 20}, {634.9, 20},
        {635.0, 1},  // r equal to the sum falls through to an empty cell
    };
    for (const auto& [r, code] : cases) {
        ScriptedEditorRandom random{r};
        EXPECT_EQ(CreateBlock2(random, EveryKind(1), place, cblockdata{}), code) << r;
    }
}

TEST(WeightedKindDraw, EntriesFollowTheCountsTheLineTheAxisAndTheCounters) {
    struct Case {
        const char* name;
        RemainingCounts counts;
        KindDrawPlace place;
        cblockdata counters;
        std::vector<std::pair<int, float>> entries;  // code, weight
    };
    // The first two counters raise codes 5 and 6, the last two codes 15 and 16. With two left of
    // each kind, code 5 weighs 15 x 2 + 15 x 2 = 60 and code 6 weighs 10 x 2 + 10 x 1 = 30.
    const cblockdata counters{2.0f, 1.0f, 3.0f, 3.0f};
    const Case cases[] = {
        {"line 4: no fixed blocks", EveryKind(2), {3, 0, 1.0f, 0, 1.0f, false, 0}, counters,
         {{1, 200}, {2, 200}, {4, 210}, {5, 15 * 2 + 15 * 2}, {6, 10 * 2 + 10 * 1}, {20, 210}}},
        {"line 3, fixplus 0: fixed blocks by their counters only", EveryKind(2), {2, 0, 0.0f, 0, 1.0f, false, 0},
         counters, {{1, 200}, {2, 200}, {4, 210}, {5, 60}, {6, 30}, {15, 300}, {16, 300}, {20, 210}}},
        {"first cell of a run: no fixed block", EveryKind(2), {0, 0, 0.0f, 0, 1.0f, false, 0}, cblockdata{},
         {{1, 200}, {2, 200}, {4, 210}, {5, 30}, {6, 20}, {15, 0}, {16, 0}, {20, 210}}},
        {"model axis: no plain triangle", EveryKind(1), {5, 5, 0.0f, 0, 1.0f, true, 5}, cblockdata{},
         {{1, 100}, {2, 100}, {5, 15}, {6, 10}, {20, 105}}},
        {"model beside the axis", {0, 0, 1, 0, 0, 0, 0, 0}, {5, 4, 0.0f, 0, 1.0f, true, 5}, cblockdata{}, {{4, 105}}},
        {"negative bonus: weights held at 0", {0, 0, 2, 2, 2, 0, 0, 2}, {5, 0, 0.0f, -25, 1.0f, false, 0}, counters,
         {{4, 160}, {5, 0}, {6, 0}, {20, 160}}},
        {"spent or overdrawn kinds drop out", {0, -1, 0, 0, 0, 0, 0, 0}, {0, 0, 1.0f, 0, 1.0f, false, 0}, counters,
         {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, float>> entries;
        for (const sblockdata& entry : CreateBlock_Data(c.counts, c.place, c.counters)) {
            entries.emplace_back(entry.value, entry.percent);
        }
        EXPECT_EQ(entries, c.entries) << c.name;
    }
}

TEST(WeightedKindDraw, AllWeightsZeroGivesAnEmptyCell) {
    KindDrawPlace place;
    // Only codes 5 and 6 are left, and their base weights of 15 and 10 are both under the 25 taken
    // off. The sum stays 0, no entry can exceed the draw, and code 1 is returned.
    place.resetper = -25;
    place.linemag = 0.5f;
    ScriptedEditorRandom random{1000.0};
    EXPECT_EQ(CreateBlock2(random, {0, 0, 0, 3, 3, 0, 0, 0}, place, cblockdata{5.0f, 5.0f, 0.0f, 0.0f}), 1);
}

TEST(WeightedKindDraw, ItemAndBombNumbersByTheirWeights) {
    // Each pair of draws is the first and last tested for a number. Items change at 3000, 6000 and
    // 7000, the bombs below at 3500, 7000 and 9300.
    const std::pair<int, int> items[] = {{0, 1}, {2999, 1}, {3000, 2}, {5999, 2}, {6000, 3}, {6999, 3}, {7000, 4},
                                         {7999, 4}};
    for (const auto& [a, number] : items) {
        ScriptedEditorRandom random{static_cast<double>(a)};
        EXPECT_EQ(GetItem(random), number) << a;
    }
    const std::pair<int, int> bombs[] = {{0, 1}, {3499, 1}, {3500, 2}, {6999, 2}, {7000, 3}, {9299, 3}, {9300, 4},
                                         {9999, 4}};
    for (const auto& [a, number] : bombs) {
        ScriptedEditorRandom random{static_cast<double>(a)};
        EXPECT_EQ(GetItemBlock(random), number) << a;
    }
}
