#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/WrapList.h"
#include "UiFixture.h"

namespace {

using ui::testing::UiFixture;

// A view 400 high over rows 100 apart (the first at 0, going down), in a recycling list or not.
struct ListScene : UiFixture {
    explicit ListScene(int rowCount = 6, bool recycled = true, float viewCenterY = -200.0f) {
        world.Build([&] {
            viewObject = MakePanel("Scroll View", 1);
            panel = viewObject->GetComponent<ui::Panel>();
            panel->SetClipping(ui::Clipping::SoftClip);
            panel->SetClipRegion({0, viewCenterY, 720, 400});
            view = viewObject->AddComponent<ui::ScrollView>();
            engine::Object* listObject = engine::CreateObject("Grid", viewObject);
            for (int i = 0; i < rowCount; ++i) {
                engine::Object* row = MakeSprite("Row" + std::to_string(i), listObject, {0, -100.0f * static_cast<float>(i)}, 720, 100);
                row->AddComponent<ui::DragSurface>()->scrollView = view;
            }
            if (!recycled) return;
            list = listObject->AddComponent<ui::WrapList>();
            list->itemSize = 100;
            list->onInitializeItem = [this](engine::Object* row, int, int realIndex) { shown[row->name] = realIndex; };
        });
        ui::StepFrames(1);
    }
    engine::Object* viewObject = nullptr;
    ui::Panel* panel = nullptr;
    ui::ScrollView* view = nullptr;
    ui::WrapList* list = nullptr;
    std::map<std::string, int> shown;
};

TEST(ScrollView, DragMovesTheContentAndKeepsTheVisibleAreaInPlace) {
    ListScene scene;
    scene.view->restrictWithinPanel = false;
    ASSERT_TRUE(ui::Drag("UI Root/Scroll View/Grid/Row1", {40, 250}));
    EXPECT_EQ(scene.viewObject->LocalPosition(), (engine::Vec3{0, 250, 0}));  // vertical only
    EXPECT_EQ(scene.panel->ClipOffset(), (engine::Vec2{0, -250}));
    EXPECT_FALSE(scene.view->IsDragging());
    // The carried movement goes on after release and dies out.
    const float released = scene.viewObject->LocalPosition().y;
    ui::StepFrames(1);
    EXPECT_GT(scene.viewObject->LocalPosition().y, released);
    ui::StepFrames(120);
    EXPECT_EQ(scene.view->Momentum(), (engine::Vec3{}));
}

TEST(ScrollView, SpringsToAPositionAndBackInsideItsContent) {
    ListScene scene(2, false, -150.0f);  // 200 of content at the top of a 400 high view
    bool finished = false;
    scene.view->onSpringFinished = [&] { finished = true; };
    scene.view->SpringTo({0, 80, 0}, 8.0f);
    ui::StepFrames(6);
    EXPECT_GT(scene.viewObject->LocalPosition().y, 30.0f);
    EXPECT_LT(scene.viewObject->LocalPosition().y, 80.0f);
    ui::StepFrames(120);
    EXPECT_TRUE(finished);
    EXPECT_EQ(scene.viewObject->LocalPosition(), (engine::Vec3{0, 80, 0}));
    EXPECT_EQ(scene.panel->ClipOffset(), (engine::Vec2{0, -80}));

    // Short content sits at the top of the view after a drag ends.
    ASSERT_FALSE(ui::Drag("UI Root/Scroll View/Grid/Row0", {0, 100}));  // scrolled out of the view
    ASSERT_TRUE(ui::Drag("UI Root/Scroll View/Grid/Row1", {0, 100}));
    ui::StepFrames(240);
    EXPECT_NEAR(scene.viewObject->LocalPosition().y, 0.0f, 0.02f);
}

TEST(WrapList, RowsLeavingTheTopMoveToTheBottomWithTheirNextDataIndex) {
    ListScene scene;
    const std::map<std::string, int> first = {{"Row0", 0}, {"Row1", 1}, {"Row2", 2}, {"Row3", 3}, {"Row4", 4}, {"Row5", 5}};
    EXPECT_EQ(scene.shown, first);

    std::vector<engine::Vec2> corners;
    scene.list->onWrapStart = [&](const std::array<engine::Vec2, 4>& at) { corners.assign(at.begin(), at.end()); };
    scene.view->restrictWithinPanel = false;
    scene.view->MoveRelative({0, 150, 0});  // the view now shows rows 1.5 to 5.5
    ui::StepFrames(1);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[2], (engine::Vec2{360, -150}));  // top right in the list's space
    EXPECT_EQ(scene.shown["Row0"], 6);
    EXPECT_EQ(scene.list->Rows().front()->LocalPosition(), (engine::Vec3{0, -600, 0}));
    EXPECT_EQ(scene.shown["Row1"], 1);

    // Limits stop rows from moving past the last data index.
    scene.list->minIndex = 0;
    scene.list->maxIndex = 6;
    scene.view->MoveRelative({0, 100, 0});
    ui::StepFrames(1);
    EXPECT_EQ(scene.shown["Row1"], 1);
    EXPECT_TRUE(scene.view->restrictWithinPanel);
}

}  // namespace
