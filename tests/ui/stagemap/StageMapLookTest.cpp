// The stage map drawn by the real renderer with the game's art after the lobby's first scroll: a
// player part way along (cleared stages with their stars, the current stage, locked ones), and one
// who has reached stages whose files are not packed yet. With QELVO_SCREENS_DIR set, each is
// written there as StageMap.png and StageMap-not-yet.png.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Object.h"
#include "platform/text/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "tests/ui/ScreenCamera.h"
#include "tests/ui/stagemap/MapScene.h"

namespace {

using stage_map_testing::MapScene;

std::vector<StageStar> StarsUpTo(int last) {
    std::vector<StageStar> stars;
    for (int stage = 1; stage <= last; ++stage) stars.push_back({stage, 1 + (stage * 7) % 3});
    return stars;
}

void Shoot(int cleared, PackedStages packed, const char* name) {
    // The map's texts in English, as the game shows them.
    text::Localization texts;
    ASSERT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
    text::SetCurrentLocalization(&texts);
    MapScene scene(cleared, {720.0f, 1100.0f}, std::move(packed), StarsUpTo(cleared));
    scene.world.Build([&] {
        engine::Object* backdrop = engine::CreateObject("Backdrop", engine::FindObject("UI Root"));
        backdrop->AddComponent<ui::Panel>()->SetDepth(-1);
        auto* sprite = backdrop->AddComponent<ui::Sprite>();
        sprite->SetSpriteName("start_bg");
        sprite->SetSize(720, 1280);
    });
    scene.map->PlaceAllRows();
    scene.map->ScrollToProgress({});
    ui::StepFrames(30);
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    camera.Shoot(name);
    text::SetCurrentLocalization(nullptr);
}

TEST(StageMapLook, TheMapAroundAPlayersProgressIsDrawnWithTheGamesArt) {
    Shoot(14, PackedStages::AllUpTo(Account::max_stage), "StageMap");
    Shoot(42, PackedStages::AllUpTo(40), "StageMap-not-yet");
}

}  // namespace
