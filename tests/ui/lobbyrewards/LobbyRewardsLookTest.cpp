// The lobby's reward buttons drawn by the real renderer with the game's art, in their two pairs of
// states: the bonus ready with the ad button on, and the bonus counting down with the ad button off.
// With QELVO_SCREENS_DIR set, the picture is written there as LobbyRewards.png.

#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "tests/ui/ScreenCamera.h"
#include "tests/ui/lobbyrewards/LobbyRewardsFixture.h"

namespace {

using namespace lobby_rewards_testing;

// A lobby strip at height `y` with its buttons, the rewards on it answered by `adService`.
LobbyRewards* Strip(float y, ScriptedAds& adService) {
    engine::Object* root = engine::FindObject("UI Root");
    engine::Object* strip = engine::CreateObject("Strip", root);
    strip->SetLocalPosition({0.0f, y, 0.0f});
    strip->AddComponent<ui::Panel>()->SetDepth(1);
    ui::Sprite* card = strip->AddComponent<ui::Sprite>();
    card->SetSpriteName("panel_dark");
    card->SetType(ui::SpriteType::Sliced);
    card->SetSize(440.0f, 260.0f);
    engine::Object* buttons = engine::CreateObject("Buttons", strip);
    buttons->SetLocalScale({1.4f, 1.4f, 1.0f});
    LobbyRewards* rewards = LobbyRewards::Build(*strip, *buttons);
    rewards->ads = &adService;
    rewards->StartLoading();
    return rewards;
}

TEST_F(LobbyRewardsTest, TheButtonsAreDrawnWithTheGamesArt) {
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    engine::Object* background = engine::CreateObject("Background", engine::FindObject("UI Root"));
    background->AddComponent<ui::Panel>()->SetDepth(0);
    ui::Sprite* backdrop = background->AddComponent<ui::Sprite>();
    backdrop->SetSpriteName("start_bg");
    backdrop->SetSize(720.0f, 1280.0f);

    AttendedAt(device.Local());
    Strip(200.0f, ads);
    world.RunFrames(20);
    days.SetNextBonus(device.Local().AddTicks(3 * kHour + 25 * 60 * DateTime::TicksPerSecond + 9 * DateTime::TicksPerSecond));
    ScriptedAds noAds;
    noAds.videoReady = false;
    Strip(-200.0f, noAds);
    world.RunFrames(20);
    camera.Shoot("LobbyRewards");
}

}  // namespace
