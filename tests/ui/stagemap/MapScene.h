#pragma once
// The lobby's stage map alone under a UI root, for a player with some stages cleared, and what the
// tests read off it: the rows in view and the cell of a stage.

#include <gtest/gtest.h>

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
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WrapList.h"
#include "ui/framework/IScrollBar.h"
#include "ui/lobby/CScrollBar_Stage.h"
#include "ui/lobby/StageMap.h"

namespace stage_map_testing {

class MapScene {
public:
    MapScene(int cleared, engine::Vec2 viewSize, std::optional<PackedStages> packed = PackedStages::AllUpTo(Account::max_stage),
             std::vector<StageStar> stars = {}) {
        Account* account = Account::Instance();
        keptCleared = account->lastclearstage;
        keptStars = account->GetMapStarDataAll();
        account->lastclearstage = cleared;
        account->GetMapStarDataAll() = std::move(stars);
        world.Build([&] {
            engine::Object* root = engine::CreateObject("UI Root");
            root->AddComponent<ui::UIRoot>();
            lobby = engine::CreateObject("Lobby", root);
            map = StageMap::Build(*lobby, viewSize, [this](int stage) { pressed.push_back(stage); });
        });
        ui::StepFrames(1);
        if (packed) map->SetPacked(*packed);
    }
    ~MapScene() {
        Account::Instance()->lastclearstage = keptCleared;
        Account::Instance()->GetMapStarDataAll() = keptStars;
    }
    MapScene(const MapScene&) = delete;
    MapScene& operator=(const MapScene&) = delete;

    // The row's centre in the scroll panel's space, and the panel's visible area there.
    float PanelY(const engine::Object& row) const { return map->ScrollPanel()->InverseTransformPoint(row.WorldPosition()).y; }
    std::array<engine::Vec2, 4> View() const { return map->GetObject()->GetComponent<ui::Panel>()->LocalCorners(); }

    // The data index (in rows, with fractions) at the view's top and bottom edges.
    float IndexAtViewEdge(bool top) const {
        const float contents = map->List()->GetObject()->LocalPosition().y;
        return -(View()[top ? 2 : 0].y - contents) / StageMap::kRowHeight;
    }

    // The row's centre lies inside the map's view.
    bool InView(const engine::Object& row) const {
        const float y = PanelY(row);
        return row.ActiveInHierarchy() && y >= View()[0].y && y <= View()[2].y;
    }
    bool InView(int index) const {
        const engine::Object* row = map->RowShowing(index);
        return row != nullptr && InView(*row);
    }
    // Any part of the row lies inside the view.
    bool Overlaps(const engine::Object& row) const {
        const float y = PanelY(row);
        const float half = StageMap::kRowHeight * 0.5f;
        return y + half > View()[0].y && y - half < View()[2].y;
    }

    void ExpectRowsInViewShowTheirStages() const {
        int seen = 0;
        for (engine::Object* row : map->List()->Rows()) {
            if (!Overlaps(*row)) continue;
            ++seen;
            const int place = static_cast<int>(std::lround(-row->LocalPosition().y / StageMap::kRowHeight));
            EXPECT_TRUE(row->ActiveInHierarchy()) << "row " << row->name << " at " << place;
            EXPECT_EQ(row->GetComponent<IScrollBar>()->MemIndex, place) << "row " << row->name;
            if (place >= stage_row::kFirstRowIndex + 1) continue;
            const auto stages = stage_row::StagesOfRow(place);
            for (int cell = 0; cell < 4; ++cell) {
                const int stage = stages[static_cast<std::size_t>(cell)];
                const std::string text = stage > Account::max_stage ? stage_row::kComingSoon : std::to_string(stage);
                const auto* label = row->Find("Stage-" + std::to_string(cell + 1) + "/Name/Label_time")->GetComponent<ui::Label>();
                EXPECT_EQ(label->Text(), text) << "row " << row->name << " at " << place;
            }
        }
        EXPECT_GE(seen, 4);
    }

    // The cell showing `stage` (its row must be placed).
    engine::Object* CellOf(int stage) const {
        const int index = stage_row::kFirstRowIndex - (stage - 1) / 4;
        engine::Object* row = map->RowShowing(index);
        if (row == nullptr) return nullptr;
        const auto stages = stage_row::StagesOfRow(index);
        for (int cell = 0; cell < 4; ++cell) {
            if (stages[static_cast<std::size_t>(cell)] == stage) return row->Find("Stage-" + std::to_string(cell + 1));
        }
        return nullptr;
    }

    engine::testing::TestEngine world;
    engine::Object* lobby = nullptr;
    StageMap* map = nullptr;
    std::vector<int> pressed;

private:
    int keptCleared = 0;
    std::optional<std::vector<StageStar>> keptStars;
};

}  // namespace stage_map_testing
