// The stage map under a real finger, through the pointer input as the game reads it: a pull past the
// map's bottom end comes back over the first rows, a drag held still before it is let go stays where
// it was left, and a tap afterwards starts the stage drawn under the finger.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TestApi.h"
#include "tests/ui/stagemap/MapScene.h"
#include "ui/lobby/CScrollBar_Stage.h"
#include "ui/lobby/StageMap.h"

namespace {

using stage_map_testing::MapScene;

class StageMapFinger : public ::testing::Test {
protected:
    // A player who has cleared stages 1 to 11, the map settled at their progress.
    StageMapFinger() : scene(11, {720.0f, 930.0f}) {
        scene.map->PlaceAllRows();
        scene.map->ScrollToProgress(LobbyLayout{});
        ui::StepFrames(120);
    }

    // Where the cell of `stage` is drawn, in screen pixels.
    engine::Vec2 ScreenPointOf(int stage) const {
        const engine::Object* cell = scene.CellOf(stage);
        EXPECT_NE(cell, nullptr) << "stage " << stage;
        return cell != nullptr ? ui::UiWorldToScreen(cell->WorldPosition().XY()) : engine::Vec2{};
    }
    long long Now() const { return static_cast<long long>(engine::Time::FrameCount()); }

    // A finger moving from `from` by `by` screen pixels over `frames` frames, held `hold` frames
    // more where it stopped, then let go.
    void Pull(engine::Vec2 from, engine::Vec2 by, int frames, int hold) {
        input::ScriptedInput& script = scene.world.Script();
        const long long start = Now() + 1;
        script.Press(start, from);
        for (int step = 1; step <= frames; ++step) {
            script.MoveTo(start + step, from + by * (static_cast<float>(step) / static_cast<float>(frames)));
        }
        script.Release(start + frames + hold + 1);
        ui::StepFrames(frames + hold + 2);
    }
    void Tap(engine::Vec2 at) {
        input::ScriptedInput& script = scene.world.Script();
        script.Press(Now() + 1, at);
        script.Release(Now() + 3);
        ui::StepFrames(4);
    }
    float PanelY() const { return scene.map->ScrollPanel()->LocalPosition().y; }

    MapScene scene;
};

TEST_F(StageMapFinger, APullPastTheBottomComesBackOverTheFirstRows) {
    const engine::Vec2 firstRow = ScreenPointOf(1);
    Pull(ScreenPointOf(1), {0.0f, 450.0f}, 20, 0);
    ui::StepFrames(300);
    EXPECT_FALSE(scene.map->View()->IsSpringing());
    for (const int index : {stage_row::kFirstRowIndex, stage_row::kFirstRowIndex + 1}) {
        EXPECT_TRUE(scene.InView(index)) << "row " << index;
    }
    scene.ExpectRowsInViewShowTheirStages();
    // The ground stands at the view's bottom, so the first row is above where it was.
    EXPECT_GT(ScreenPointOf(1).y, firstRow.y);
    Tap(ScreenPointOf(4));
    EXPECT_EQ(scene.pressed, std::vector<int>{4});
}

TEST_F(StageMapFinger, ADragHeldStillBeforeItIsLetGoStaysWhereItWasLeft) {
    Pull(ScreenPointOf(10), {0.0f, -300.0f}, 20, 30);
    const float left = PanelY();
    ui::StepFrames(120);
    EXPECT_NEAR(PanelY(), left, 2.0f);
    scene.ExpectRowsInViewShowTheirStages();
    Tap(ScreenPointOf(12));
    EXPECT_EQ(scene.pressed, std::vector<int>{12});
}

}  // namespace
