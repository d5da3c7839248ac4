// A recycling list whose view jumps further than the list's whole length in one frame (a spring
// across a long list): one wrap step brings every row to the view, and the limits still hold.

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/WrapList.h"
#include "UiFixture.h"

namespace {

// Six rows 100 apart under a view 400 high; each row remembers the data index it was given.
struct JumpScene : ui::testing::UiFixture {
    JumpScene() {
        world.Build([&] {
            engine::Object* viewObject = MakePanel("Scroll View", 1);
            auto* panel = viewObject->GetComponent<ui::Panel>();
            panel->SetClipping(ui::Clipping::SoftClip);
            panel->SetClipRegion({0, -150, 720, 400});
            view = viewObject->AddComponent<ui::ScrollView>();
            view->restrictWithinPanel = false;
            engine::Object* listObject = engine::CreateObject("Grid", viewObject);
            for (int i = 0; i < 6; ++i) MakeSprite("Row" + std::to_string(i), listObject, {0, -100.0f * static_cast<float>(i)}, 720, 100);
            list = listObject->AddComponent<ui::WrapList>();
            list->itemSize = 100;
            list->onInitializeItem = [this](engine::Object* row, int, int realIndex) { shown[row->name] = realIndex; };
        });
        ui::StepFrames(1);
    }
    // The data indices the rows stand at, and those they were given, lowest first.
    std::map<int, int> Placed() {
        std::map<int, int> placed;
        for (engine::Object* row : list->Rows()) {
            placed[static_cast<int>(std::lround(-row->LocalPosition().y / 100.0f))] = shown[row->name];
        }
        return placed;
    }
    ui::ScrollView* view = nullptr;
    ui::WrapList* list = nullptr;
    std::map<std::string, int> shown;
};

TEST(WrapList, AJumpOfManyListLengthsPlacesEveryRowAroundTheViewInOneStep) {
    JumpScene scene;
    scene.view->MoveRelative({0, 100.0f * 1000.0f, 0});  // the view now shows rows 1000 to 1003
    ui::StepFrames(1);
    EXPECT_EQ(scene.Placed(), (std::map<int, int>{{999, 999}, {1000, 1000}, {1001, 1001}, {1002, 1002}, {1003, 1003}, {1004, 1004}}));
    scene.view->MoveRelative({0, -100.0f * 600.0f, 0});
    ui::StepFrames(1);
    EXPECT_EQ(scene.Placed(), (std::map<int, int>{{399, 399}, {400, 400}, {401, 401}, {402, 402}, {403, 403}, {404, 404}}));

    // Within limits a row goes as far as the last index lets it.
    scene.list->minIndex = 0;
    scene.list->maxIndex = 500;
    scene.view->MoveRelative({0, 100.0f * 5000.0f, 0});
    ui::StepFrames(1);
    EXPECT_EQ(scene.Placed(), (std::map<int, int>{{495, 495}, {496, 496}, {497, 497}, {498, 498}, {499, 499}, {500, 500}}));
    EXPECT_TRUE(scene.view->restrictWithinPanel);
}

}  // namespace

namespace {

// Half a million units along (a long list's far end) a float step of the spring rounds to nothing
// before it is within the stop distance: it still arrives and says so.
TEST(ScrollView, ASpringFarFromTheOriginArrives) {
    JumpScene scene;
    bool finished = false;
    scene.view->onSpringFinished = [&] { finished = true; };
    scene.view->MoveRelative({0, 507576.0f, 0});
    scene.view->SpringTo({0, 507234.0f, 0}, 13.0f);
    ui::StepFrames(300);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(scene.view->IsSpringing());
    EXPECT_EQ(scene.view->GetObject()->LocalPosition().y, 507234.0f);
}

}  // namespace
