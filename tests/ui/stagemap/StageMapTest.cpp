// The lobby's stage map as the player meets it: the first scroll to the player's row on screens of
// three shapes, settled with every row in view showing its own stages; a press on a cell; a drag.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WrapList.h"
#include "tests/ui/stagemap/MapScene.h"
#include "ui/framework/IScrollBar.h"
#include "ui/lobby/CScrollBar_Stage.h"
#include "ui/lobby/StageMap.h"
#include "ui/lobby/StageMapScroll.h"

namespace {

using stage_map_scroll::FirstScrollOf;
using stage_map_testing::MapScene;

struct Shape {
    const char* name;
    LobbyLayout layout;
    float viewHeight;
};
const Shape kShapes[] = {
    {"design 720x1280", {1.0f, 1.0f, 1.0f}, 930.0f},
    {"taller 1080x2340", {1.5f, 1.21875f, 0.8205128f}, 1210.0f},
    {"wider 1536x2048", {2.1333333f, 0.75f, 1.3333333f}, 700.0f},
};

TEST(StageMapScroll, TheFirstScrollGoesToTheRowBelowThePlayersNextStage) {
    const LobbyLayout design;
    const stage_map_scroll::MapClip clip;
    const struct {
        int cleared;
        int row;
        int memNowIndex;
    } cases[] = {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {8, 1, 0}, {9, 1, 0}, {12, 2, 1}, {100, 24, 23}};
    for (const auto& test : cases) {
        const auto scroll = FirstScrollOf(test.cleared, design, clip);
        EXPECT_EQ(scroll.row, test.row) << test.cleared;
        EXPECT_EQ(scroll.target, (engine::Vec3{0.0f, -3744.0f - 168.0f * static_cast<float>(test.row), 0.0f})) << test.cleared;
        EXPECT_EQ(scroll.memNowIndex, test.memNowIndex) << test.cleared;
        EXPECT_EQ(scroll.memStartIdx, test.memNowIndex % 14) << test.cleared;
    }
    // The refill's start is capped, less the rows shown on a screen of another shape.
    const int farAlong = 2599 * 4;
    EXPECT_EQ(FirstScrollOf(farAlong, design, clip).first, 2596);
    const auto taller = FirstScrollOf(farAlong, kShapes[1].layout, {10.0f, 1210.0f});
    EXPECT_EQ(taller.shown, 7);
    EXPECT_EQ(taller.first, 2596 - 7);
    EXPECT_EQ(taller.memNowIndex, 2588);
    EXPECT_EQ(taller.memStartIdx, 2588 % 14);
    EXPECT_EQ(taller.row, 2598);
}

TEST(StageMapScroll, EachScreenShapeHasItsOwnFirstRowRoundedHalfToEven) {
    const auto wider = FirstScrollOf(0, kShapes[2].layout, {10.0f, 700.0f});
    EXPECT_NEAR(wider.baseOffset, 0.75f * 2.3f * (0.3333333f * 168.0f) - 3744.0f, 0.01f);
    EXPECT_EQ(wider.target.y, -3647.0f);
    // Taller: the clip's shift from the design's, and 290 more.
    EXPECT_EQ(FirstScrollOf(0, kShapes[1].layout, {10.0f, 1210.0f}).target.y, -3564.0f);
    EXPECT_EQ(FirstScrollOf(0, kShapes[1].layout, {30.0f, 930.0f}).target.y, -3404.0f);
    // -3424.5 goes to -3424 and -3425.5 to -3426.
    EXPECT_EQ(FirstScrollOf(0, kShapes[1].layout, {10.0f, 931.0f}).target.y, -3424.0f);
    EXPECT_EQ(FirstScrollOf(0, kShapes[1].layout, {10.0f, 933.0f}).target.y, -3426.0f);
}

// Settled after the first scroll, the row of the player's next stage is in view and every row in
// view shows the stages of its place, however far along the player is.
TEST(StageMap, SettledAfterTheFirstScrollThePlayersRowIsInView) {
    for (const Shape& shape : kShapes) {
        for (const int cleared : {0, 5, 9, 24, 1000, 10395, 11990, Account::max_stage}) {
            SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(cleared) + " cleared");
            MapScene scene(cleared, {720.0f, shape.viewHeight});
            scene.map->PlaceAllRows();
            scene.map->ScrollToProgress(shape.layout);
            // At the top of the map the view comes back over the last rows after the spring.
            for (int frame = 0; frame < 600 && (frame < 10 || scene.map->View()->IsSpringing()); ++frame) ui::StepFrames(1);
            EXPECT_FALSE(scene.map->View()->IsSpringing());
            const int nextRow = stage_row::kFirstRowIndex - cleared / 4;
            EXPECT_TRUE(scene.InView(nextRow));
            if (cleared >= 8) {
                EXPECT_TRUE(scene.InView(nextRow + 1)) << "the row below the next stage's";
            }
            scene.ExpectRowsInViewShowTheirStages();
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(StageMap, AFlingAcrossTheWholeMapAndBackShowsEachRowItsStages) {
    MapScene scene(Account::max_stage, {720.0f, 930.0f});
    scene.map->PlaceAllRows();
    ui::ScrollView* view = scene.map->View();
    // Moves the view `rowsPerFrame` a frame until its `top` or bottom edge is at data index `to`.
    auto fling = [&](bool top, float to, float rowsPerFrame) {
        int frames = 0;
        for (float left = to - scene.IndexAtViewEdge(top); std::abs(left) > 0.01f; left = to - scene.IndexAtViewEdge(top)) {
            const float rows = std::clamp(left, -rowsPerFrame, rowsPerFrame);
            view->MoveRelative({0.0f, StageMap::kRowHeight * rows, 0.0f});
            ui::StepFrames(1);
            if (++frames % 37 == 0) scene.ExpectRowsInViewShowTheirStages();
        }
        scene.ExpectRowsInViewShowTheirStages();
        return frames;
    };
    // Up to the top row, past the last stage, and down to the ground.
    EXPECT_GT(fling(true, 11.0f - 3000.4f, 7.5f), 390);
    EXPECT_TRUE(scene.InView(11 - 3000));
    EXPECT_GT(fling(false, 13.4f, 9.0f), 320);
    EXPECT_TRUE(scene.InView(stage_row::kFirstRowIndex));
}

TEST(StageMap, APressOnAPlayableCellReportsItsStageAndOthersDoNothing) {
    const struct {
        int cleared;
        int packedUpTo;
        int stage;
        bool reported;
        const char* sprite;  // "" when the button is hidden
        bool locked;
    } cases[] = {
        {0, 40, 1, true, "qelvo_intitle_stage_bg_2", false},   // current
        {0, 40, 2, false, "", true},                           // locked
        {6, 40, 2, true, "qelvo_intitle_stage_bg_1", false},   // cleared
        {6, 40, 7, true, "qelvo_intitle_stage_bg_2", false},
        {6, 5, 6, false, "qelvo_intitle_stage_bg_off", false},  // cleared, its file missing
        {6, 5, 7, false, "qelvo_intitle_stage_bg_off", false},  // reached, its file missing
        {6, 5, 8, false, "", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE("stage " + std::to_string(test.stage) + " with " + std::to_string(test.cleared) + " cleared");
        MapScene scene(test.cleared, {720.0f, 930.0f}, PackedStages::AllUpTo(test.packedUpTo));
        engine::Object* cell = scene.CellOf(test.stage);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Find("StageBtn")->ActiveSelf(), *test.sprite != '\0');
        if (*test.sprite != '\0') {
            EXPECT_EQ(cell->Find("StageBtn")->GetComponent<ui::Sprite>()->SpriteName(), test.sprite);
        }
        EXPECT_EQ(cell->Find("stage_lock")->ActiveSelf(), test.locked);
        EXPECT_EQ(cell->Find("Name/Label_soon")->ActiveSelf(), std::string(test.sprite) == "qelvo_intitle_stage_bg_off");
        EXPECT_EQ(cell->Find("Name/Label_time")->GetComponent<ui::Label>()->Text(), std::to_string(test.stage));
        ASSERT_TRUE(ui::Click(cell->Path()));
        EXPECT_EQ(scene.pressed, test.reported ? std::vector<int>{test.stage} : std::vector<int>{});
        EXPECT_FALSE(scene.map->WasDragged());
    }
}

TEST(StageMap, ADragScrollsTheMapAndTheHintFingerStandsOnStageOne) {
    MapScene scene(0, {720.0f, 930.0f});
    engine::Object* first = scene.CellOf(1);
    ASSERT_NE(first, nullptr);
    const engine::Vec3 onPanel = scene.map->ScrollPanel()->InverseTransformPoint(first->WorldPosition());
    const engine::Vec3 finger = scene.map->FirstStageFingerPosition();
    EXPECT_NEAR(finger.x, onPanel.x, 0.01f);
    EXPECT_NEAR(finger.y, onPanel.y, 0.01f);
    const float before = scene.map->ScrollPanel()->LocalPosition().y;
    ASSERT_TRUE(ui::Drag(first->Path(), {0.0f, 200.0f}));
    EXPECT_TRUE(scene.map->WasDragged());
    EXPECT_NE(scene.map->ScrollPanel()->LocalPosition().y, before);
    EXPECT_TRUE(scene.pressed.empty());
}

}  // namespace
