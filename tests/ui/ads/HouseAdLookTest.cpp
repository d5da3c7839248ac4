// The game's house ads as the player meets them, through the desktop network and the screen that
// draws them: the rewarded video's close button waits for its countdown, the reward comes only at
// the end, the back key closes early for nothing, and banners follow the player to the next scene.
// Each picture is checked for missing art and, with QELVO_SCREENS_DIR set, written there
// (docs/screens/ is made so).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/time/TimeManager.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "services/ads/desktop/HouseAdNetwork.h"
#include "tests/ui/GameArtFixture.h"
#include "tests/ui/ScreenCamera.h"
#include "ui/ads/HouseAdPanel.h"
#include "ui/ads/HouseAdScreen.h"
#include "ui/ads/HouseBannerView.h"
#include "ui/framework/BackButtonHandler.h"

namespace {

// Drives the house ad network against a live test engine and reads the results back from the scene
// tree, the recorded events and the pause state. The fixture joins a HouseAdScreen::Presenter to a
// HouseAdNetwork; Loaded() fetches an ad and hooks its opened and closed events into one ordered
// list, to which a rewarded test's Show() callback adds "earned". Tests step frames or seconds
// between checks, so each check sees a known moment of the ad. The last test does without the
// fixture, because there the engine must end before the network and the ads do.
constexpr float kVideoSeconds = 5.0f;

// A game in play behind the ads: the board and a few rows of bricks.
void BuildGameScene() { testsupport::BuildBoardBackdrop(18, 200.0f, 160.0f); }

class HouseAdLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dispatcher is reached through static calls and so is shared by the tests of one
        // process; it is cleared here and again in TearDown, once the network is gone.
        engine::MainLoopDispatcher::Clear();
        world.LoadScene("Game", BuildGameScene);
        camera = std::make_unique<testsupport::ScreenCamera>();
        // A fatal failure here makes gtest skip the test body but still run TearDown, where
        // resetting the empty network pointer does nothing.
        ASSERT_TRUE(camera->Ready());
        HouseAdNetwork::Config config;
        config.loadDelaySeconds = 0.0f;
        config.rewardedSeconds = kVideoSeconds;
        network = std::make_unique<HouseAdNetwork>(houseAds, config);
    }
    void TearDown() override {
        network.reset();
        engine::MainLoopDispatcher::Clear();
    }

    // Returns the ad with its events recorded, or null after a noted failure, so callers assert
    // before they use it. The load callback writes to a local by reference and therefore has to
    // answer within the one frame run here, which is why the config has no load delay.
    std::shared_ptr<AdsSdk::FullScreenAd> Loaded(AdsSdk::FullScreenKind kind) {
        std::shared_ptr<AdsSdk::FullScreenAd> loaded;
        network->Load(kind, "desktop-unit", [&loaded](std::shared_ptr<AdsSdk::FullScreenAd> ad, const std::string&) { loaded = std::move(ad); });
        world.RunFrames(1);
        EXPECT_NE(loaded, nullptr);
        if (loaded != nullptr) {
            loaded->events.opened = [this] { events.push_back("opened"); };
            loaded->events.closed = [this] { events.push_back("closed"); };
        }
        return loaded;
    }

    // Tests take a null result as "not on screen".
    static engine::Object* Shown(const char* path) { return engine::FindObject(std::string("UI Root/") + path); }

    void Shoot(const std::string& name) { camera->Shoot(name); }

    // Members are destroyed in reverse order: world stands first so that it outlives the camera
    // and the network, and houseAds stands before the network that was built with it.
    engine::testing::TestEngine world;
    std::unique_ptr<testsupport::ScreenCamera> camera;
    HouseAdScreen::Presenter houseAds;
    std::unique_ptr<HouseAdNetwork> network;
    std::vector<std::string> events;
};

TEST_F(HouseAdLookTest, ARewardedVideoWatchedToTheEndPaysThenCloses) {
    std::shared_ptr<AdsSdk::FullScreenAd> video = Loaded(AdsSdk::FullScreenKind::Rewarded);
    ASSERT_NE(video, nullptr);
    video->Show([this] { events.push_back("earned"); });
    // Two of the five seconds pass, which leaves the 3 that both the countdown and the status line
    // must show.
    ui::StepSeconds(2.0f);
    ASSERT_NE(Shown("HouseAd"), nullptr);
    EXPECT_EQ(Shown("HouseAd/Button_Close"), nullptr) << "the close button waits for the end";
    EXPECT_TRUE(TimeManager::Instance()->IsPaused()) << "the game runs on under the ad";
    EXPECT_EQ(Shown("HouseAd/Countdown/Label")->GetComponent<ui::Label>()->Text(), "3");
    EXPECT_EQ(Shown("HouseAd/Label_Status")->GetComponent<ui::Label>()->Text(), "Reward in 3 s");
    Shoot("house-ad-rewarded-countdown");

    // 2.0 + 3.1 = 5.1 seconds, just past the end of the video. The reward is due by now, while the
    // ad is still open and "closed" is not yet in the list.
    ui::StepSeconds(3.1f);
    EXPECT_EQ(Shown("HouseAd/Countdown"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "earned"}));
    Shoot("house-ad-rewarded-end");
    ASSERT_TRUE(ui::Click("UI Root/HouseAd/Button_Close"));
    ui::StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "earned", "closed"}));
    EXPECT_EQ(HouseAdScreen::Instance()->FullScreenShown(), nullptr);
    EXPECT_FALSE(TimeManager::Instance()->IsPaused());
}

TEST_F(HouseAdLookTest, TheBackKeyClosesARewardedVideoEarlyWithoutItsReward) {
    std::shared_ptr<AdsSdk::FullScreenAd> video = Loaded(AdsSdk::FullScreenKind::RewardedInterstitial);
    ASSERT_NE(video, nullptr);
    video->Show([this] { events.push_back("earned"); });
    ui::StepSeconds(1.0f);
    // The result is dropped: the call is there so that the handler exists before the key is
    // pressed.
    BackButtonHandler::Instance();
    ui::PressBack();
    // Together with the first second this makes 6, past the full 5, so a countdown still running
    // after the close would show up as "earned".
    ui::StepSeconds(kVideoSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(Shown("HouseAd"), nullptr);
    EXPECT_FALSE(TimeManager::Instance()->IsPaused());
}

TEST_F(HouseAdLookTest, AnInterstitialAndTheAppOpenAdCloseAtOnce) {
    for (const auto& [kind, picture] : {std::pair{AdsSdk::FullScreenKind::Interstitial, "house-ad-interstitial"},
                                        std::pair{AdsSdk::FullScreenKind::AppOpen, "house-ad-app-open"}}) {
        SCOPED_TRACE(picture);
        // Both kinds run in one fixture, so the first ad's events must go before the second is
        // loaded.
        events.clear();
        std::shared_ptr<AdsSdk::FullScreenAd> ad = Loaded(kind);
        ASSERT_NE(ad, nullptr);
        // Nothing is earned from these two kinds, so no reward callback is given.
        ad->Show(nullptr);
        ui::StepSeconds(0.5f);
        EXPECT_EQ(Shown("HouseAd/Countdown"), nullptr);
        Shoot(picture);
        ASSERT_TRUE(ui::Click("UI Root/HouseAd/Button_Close"));
        ui::StepFrames(1);
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    }
}

TEST_F(HouseAdLookTest, AnAdDestroyedOnScreenLeavesItWithoutClosing) {
    std::shared_ptr<AdsSdk::FullScreenAd> ad = Loaded(AdsSdk::FullScreenKind::Interstitial);
    ASSERT_NE(ad, nullptr);
    ad->Show(nullptr);
    ui::StepFrames(2);
    ASSERT_NE(Shown("HouseAd"), nullptr);
    // Destroy takes the ad off the screen without a "closed" event, yet the pause must still be
    // lifted.
    ad->Destroy();
    ui::StepFrames(2);
    EXPECT_EQ(Shown("HouseAd"), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    EXPECT_FALSE(TimeManager::Instance()->IsPaused());
}

TEST_F(HouseAdLookTest, BannersStandAtTheTopAndFollowThePlayerToTheNextScene) {
    std::unique_ptr<AdsSdk::BannerView> top = network->CreateBanner("desktop-banner", AdsSdk::BannerSize::AdaptiveAt(720));
    std::unique_ptr<AdsSdk::BannerView> square = network->CreateBanner("desktop-square-banner", AdsSdk::BannerSize::Square());
    top->Load();
    top->Show();
    world.RunFrames(2);
    ASSERT_NE(Shown("HouseBanner_Top"), nullptr);
    const BannerPlacement place = PlaceBanner(HouseBannerFormat::Top, *ui::UIRoot::List().front());
    EXPECT_EQ(place.size.x, 720.0f);
    // The center plus half the height is the upper edge; a banner 100 high, for example, would
    // have to be centered at 590.
    EXPECT_EQ(place.center.y + place.size.y / 2.0f, 640.0f) << "flush with the top of the safe area";
    Shoot("house-banner-top");
    top->Hide();

    square->Load();
    square->Show();
    world.RunFrames(2);
    // The top banner was hidden before the square one was shown, and each has an object of its own
    // name.
    EXPECT_EQ(Shown("HouseBanner_Top"), nullptr);
    ASSERT_NE(Shown("HouseBanner_Square"), nullptr);
    Shoot("house-banner-square");

    // Neither Load nor Show is called again after the scene change, so a banner found there was
    // put back without the test's help.
    world.LoadScene("Title", BuildGameScene);
    world.RunFrames(1);
    EXPECT_NE(Shown("HouseBanner_Square"), nullptr) << "made again on the new scene";
    // Has to remove the copy on the new scene, not just the one that went with the old scene.
    square->Destroy();
    world.RunFrames(1);
    EXPECT_EQ(Shown("HouseBanner_Square"), nullptr);
}

}  // namespace

namespace {

// The app's network and ads may be dropped after the engine that drew them has ended.
TEST(HouseAdScreenEnd, AdsDroppedAfterTheEngineEndedLeaveNothingToTouch) {
    engine::MainLoopDispatcher::Clear();
    HouseAdScreen::Presenter houseAds;
    HouseAdNetwork::Config config;
    config.loadDelaySeconds = 0.0f;
    HouseAdNetwork network(houseAds, config);
    // Declared outside the block so that both ads outlive the engine, which ends at the closing
    // brace while the banner and the video are still on screen.
    std::unique_ptr<AdsSdk::BannerView> banner;
    std::shared_ptr<AdsSdk::FullScreenAd> video;
    {
        engine::testing::TestEngine world;
        world.LoadScene("Game", BuildGameScene);
        banner = network.CreateBanner("desktop-banner", AdsSdk::BannerSize::AdaptiveAt(720));
        banner->Load();
        banner->Show();
        network.Load(AdsSdk::FullScreenKind::Rewarded, "desktop-rewarded",
                     [&video](std::shared_ptr<AdsSdk::FullScreenAd> ad, const std::string&) { video = std::move(ad); });
        world.RunFrames(2);
        ASSERT_NE(video, nullptr);
        video->Show(nullptr);
        world.RunFrames(1);
        ASSERT_NE(HouseAdScreen::Instance()->FullScreenShown(), nullptr);
        ASSERT_NE(HouseAdScreen::Instance()->BannerShown(HouseBannerFormat::Top), nullptr);
    }
    engine::MainLoopDispatcher::Clear();
    EXPECT_FALSE(HouseAdScreen::Exists());
    // From here on no engine exists: dropping the banner, destroying a video that was never closed
    // and releasing it must all manage without the screen.
    banner.reset();
    video->Destroy();
    video.reset();
}

}  // namespace
