// The data-driven row fill of a recycling list: the refill from a given first index, and the rows
// the wrap step refills as the view is dragged a long way both ways, with the row count of the
// lobby's map and with another.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WrapList.h"
#include "ui/framework/DataWrapList.h"
#include "ui/framework/IScrollBar.h"

namespace {

constexpr float kItem = 100.0f;

// A list of `rows` rows, `itemSize` 100, under a clipping view `viewRows` rows high whose top edge
// is at the list's origin.
struct DataList {
    DataList(int rows, float viewRows, ui::ListOrientation orientation = ui::ListOrientation::Vertical) {
        world.Build([&] {
            engine::Object* root = engine::CreateObject("UI Root");
            root->AddComponent<ui::UIRoot>();
            engine::Object* viewObject = engine::CreateObject("View", root);
            panel = viewObject->AddComponent<ui::Panel>();
            panel->SetClipping(ui::Clipping::SoftClip);
            const bool vertical = orientation == ui::ListOrientation::Vertical;
            const float length = kItem * viewRows;
            // The view starts half a row before the first row's centre.
            panel->SetClipRegion(vertical ? ui::ClipRegion{0, kItem * 0.5f - length * 0.5f, 720, length}
                                          : ui::ClipRegion{length * 0.5f - kItem * 0.5f, 0, length, 200});
            view = viewObject->AddComponent<ui::ScrollView>();
            view->restrictWithinPanel = false;
            engine::Object* grid = engine::CreateObject("Grid", viewObject);
            for (int index = 0; index < rows; ++index) {
                const float at = kItem * static_cast<float>(index);
                engine::Object* row = engine::CreateObject(std::to_string(index), grid);
                row->SetLocalPosition(vertical ? engine::Vec3{0, -at, 0} : engine::Vec3{at, 0, 0});
                row->AddComponent<IScrollBar>();
            }
            list = grid->AddComponent<ui::WrapList>();
            list->itemSize = static_cast<int>(kItem);
            list->orientation = orientation;
            fill = DataWrapList::AddTo(*list);
        });
        ui::StepFrames(1);
    }
    // Moves the content so the view goes `rows` rows further down the list (up when negative).
    void Scroll(float rows) {
        view->MoveRelative({0, rows * kItem, 0});
        ui::StepFrames(1);
    }
    // The data index shown by each row, and the one its place stands for.
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (int position = 0; position < fill->RowCount(); ++position) shown.push_back(fill->FillerAt(position)->MemIndex);
        return shown;
    }
    // Every row inside the view shows the index of its place.
    void ExpectViewShowsItsPlaces(const std::string& when) {
        const auto corners = panel->LocalCorners();
        for (engine::Object* row : list->Rows()) {
            const float y = panel->GetObject()->InverseTransformPoint(row->WorldPosition()).y;
            if (y + kItem * 0.5f < corners[0].y || y - kItem * 0.5f > corners[2].y) continue;
            const int place = static_cast<int>(std::lround(-row->LocalPosition().y / kItem));
            EXPECT_EQ(row->GetComponent<IScrollBar>()->MemIndex, place) << when << ", row " << row->name;
        }
    }

    engine::testing::TestEngine world;
    ui::Panel* panel = nullptr;
    ui::ScrollView* view = nullptr;
    ui::WrapList* list = nullptr;
    DataWrapList* fill = nullptr;
};

TEST(DataWrapList, UpdateScrollBarFillsFromTheStartRowAndWrapsRound) {
    DataList data(14, 6.0f);
    const struct {
        int now;
        int start;
        std::vector<int> shown;
    } cases[] = {
        {5, 3, {16, 17, 18, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        // A start before the first row counts from the first row.
        {-7, -3, {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6}},
        {2600, 13, {2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608, 2609, 2610, 2611, 2612, 2613, 2600}},
    };
    for (const auto& test : cases) {
        data.fill->MemNowIndex = test.now;
        data.fill->MemStartIdx = test.start;
        data.fill->UpdateScrollBar();
        EXPECT_EQ(data.Shown(), test.shown) << test.now << " from row " << test.start;
    }
}

// The wrap step alone (no refill when the list moves a row) keeps every row in view right over
// thousands of rows down and back up, a few rows a frame, for the map's 14 rows and for 10.
TEST(DataWrapList, TheWrapStepRefillsTheRowsComingIntoViewBothWays) {
    for (const int rows : {14, 10}) {
        DataList data(rows, 3.5f);
        data.list->onInitializeItem = nullptr;
        data.fill->MemNowIndex = 0;
        data.fill->MemStartIdx = 0;
        data.fill->UpdateScrollBar();
        const std::string count = std::to_string(rows) + " rows";
        const float steps[] = {1.0f, 2.5f, 0.4f, 3.0f, 1.7f};
        float scrolled = 0.0f;
        for (int frame = 0; scrolled < 3000.0f; ++frame) {
            const float step = steps[frame % 5];
            data.Scroll(step);
            scrolled += step;
            data.ExpectViewShowsItsPlaces(count + " down at " + std::to_string(scrolled));
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_NEAR(data.fill->MemNowIndex, scrolled, 1.5f) << count;
        for (int frame = 0; scrolled > -2000.0f; ++frame) {
            const float step = steps[frame % 5];
            data.Scroll(-step);
            scrolled -= step;
            data.ExpectViewShowsItsPlaces(count + " up at " + std::to_string(scrolled));
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_NEAR(data.fill->MemNowIndex, scrolled, 1.5f) << count;
    }
}

// With the list's own refill, even a jump across thousands of rows in one frame leaves the view right.
TEST(DataWrapList, AJumpFarAlongTheListShowsTheRowsOfItsNewPlace) {
    DataList data(14, 6.0f);
    for (const float jump : {2987.0f, -4500.0f, 6.0f, 20.0f, 1513.0f}) {
        data.Scroll(jump);
        data.ExpectViewShowsItsPlaces("after a jump of " + std::to_string(jump));
    }
}

TEST(DataWrapList, TheHorizontalStepCountsFromTheRightEdge) {
    DataList data(11, 4.0f, ui::ListOrientation::Horizontal);
    data.list->onInitializeItem = nullptr;
    // The right edge at 3.5 rows: the first index -3, starting at row -3.
    EXPECT_EQ(data.fill->MemNowIndex, -3);
    EXPECT_EQ(data.fill->MemStartIdx, -3);
    data.view->MoveRelative({-2.0f * kItem, 0, 0});  // the view moves two rows to the right
    ui::StepFrames(1);
    EXPECT_EQ(data.fill->MemNowIndex, -5);
    EXPECT_EQ(data.fill->MemStartIdx, -5);
    // The two rows that came in show -5 and -4, on the rows 6 and 7 that follow them round.
    EXPECT_EQ(data.fill->FillerAt(6)->MemIndex, -5);
    EXPECT_EQ(data.fill->FillerAt(7)->MemIndex, -4);
}

}  // namespace
