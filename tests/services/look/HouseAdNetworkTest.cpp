// The desktop ad network as the ad manager meets it: loads that take their delay in frames and
// fill by the fill rate, rewarded videos that pay only when watched to the end, ads destroyed on
// screen, and banners. Every answer arrives on the main loop, never inside the call.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/settings/Settings.h"
#include "services/ads/desktop/HouseAdNetwork.h"

namespace {

// Takes what the network puts on screen, and plays the player's part on request.
class ScreenFake : public HouseAdPresenter {
public:
    // A refusal keeps nothing, so `shown` has a value only for an ad that really went up. An
    // accepted ad is stored with its callbacks, which the tests call to finish or close it.
    bool ShowFullScreen(FullScreenAd ad) override {
        if (refuse) return false;
        shown = std::move(ad);
        return true;
    }
    void RemoveFullScreen() override {
        shown.reset();
        // Counts the removals asked for by the network, so a test can tell an ad taken down from
        // one that was never up.
        ++removed;
    }
    // There is one place per format: a second banner of the same format replaces the first, and
    // hiding either one would empty the place.
    void ShowBanner(HouseBannerFormat format, std::function<void()> onClicked) override { banners[format] = std::move(onClicked); }
    void HideBanner(HouseBannerFormat format) override { banners.erase(format); }

    std::optional<FullScreenAd> shown;
    std::map<HouseBannerFormat, std::function<void()>> banners;
    int removed = 0;
    bool refuse = false;
};

class HouseAdNetworkTest : public ::testing::Test {
protected:
    HouseAdNetworkTest() { engine::MainLoopDispatcher::Clear(); }
    ~HouseAdNetworkTest() override { engine::MainLoopDispatcher::Clear(); }

    // Without a delay a load completes on the next frame, which is what LoadedVideo and most of
    // the tests count on.
    HouseAdNetwork::Config Config(float fillRate, float loadDelaySeconds = 0.0f) {
        HouseAdNetwork::Config config;
        config.fillRate = fillRate;
        config.loadDelaySeconds = loadDelaySeconds;
        config.rewardedSeconds = 5.0f;
        return config;
    }

    // A loaded rewarded video whose events are written to `events` by name.
    std::shared_ptr<AdsSdk::FullScreenAd> LoadedVideo(HouseAdNetwork& network) {
        std::shared_ptr<AdsSdk::FullScreenAd> loaded;
        // The completion writes to a local variable by reference, so it must run before this
        // method returns. Use it only with a network that has no load delay, as just one frame is
        // run.
        network.Load(AdsSdk::FullScreenKind::Rewarded, "desktop-rewarded",
                     [&loaded](std::shared_ptr<AdsSdk::FullScreenAd> ad, const std::string&) { loaded = std::move(ad); });
        world.RunFrames(1);
        EXPECT_NE(loaded, nullptr);
        // Callers get null after the failed check and have to test for it before using the video.
        if (loaded == nullptr) return nullptr;
        // The handlers are attached after loading and before Show, early enough to hear every
        // event of the showing.
        loaded->events.opened = [this] { events.push_back("opened"); };
        loaded->events.closed = [this] { events.push_back("closed"); };
        loaded->events.clicked = [this] { events.push_back("clicked"); };
        return loaded;
    }

    engine::testing::TestEngine world;
    ScreenFake screen;
    std::vector<std::string> events;
};

TEST_F(HouseAdNetworkTest, LoadsFillByTheFillRate) {
    // Fills are spread evenly and not drawn at random: after n loads, n times the rate, rounded
    // up, have filled. At 0.25 that is 1 after one to four loads and 2 after five, so the first
    // and the fifth fill.
    struct Row {
        float fillRate;
        std::vector<bool> fills;  // of five loads in a row
    };
    for (const Row& row : {Row{0.0f, {false, false, false, false, false}}, Row{1.0f, {true, true, true, true, true}},
                           Row{0.5f, {true, false, true, false, true}}, Row{0.25f, {true, false, false, false, true}}}) {
        SCOPED_TRACE(row.fillRate);
        // A new network for each row, so that the pattern starts again from its first load.
        HouseAdNetwork network(screen, Config(row.fillRate));
        std::vector<bool> fills;
        std::vector<std::string> errors;
        for (int load = 0; load < 5; ++load) {
            network.Load(AdsSdk::FullScreenKind::Interstitial, "desktop-interstitial",
                         [&](std::shared_ptr<AdsSdk::FullScreenAd> ad, const std::string& error) {
                             fills.push_back(ad != nullptr);
                             if (ad == nullptr) errors.push_back(error);
                         });
        }
        EXPECT_TRUE(fills.empty()) << "a completion ran inside Load";
        world.RunFrames(1);
        // Compares the answers in the order they arrived, so they must also come in the order of
        // the loads.
        EXPECT_EQ(fills, row.fills);
        for (const std::string& error : errors) EXPECT_EQ(error, "No fill");
    }
}

TEST_F(HouseAdNetworkTest, ALoadCompletesOnTheFrameItsDelayHasRun) {
    // Half a second at 60 frames a second. Nothing may arrive after 29 frames, and one frame of
    // slack past the 30th allows for rounding.
    HouseAdNetwork network(screen, Config(1.0f, 0.5f));  // 30 frames
    int completions = 0;
    network.Load(AdsSdk::FullScreenKind::AppOpen, "desktop-app-open",
                 [&](std::shared_ptr<AdsSdk::FullScreenAd> ad, const std::string&) { completions += ad != nullptr; });
    world.RunFrames(29);
    EXPECT_EQ(completions, 0);
    world.RunFrames(2);
    EXPECT_EQ(completions, 1);
    // A second more without a second completion: a finished load must leave the waiting list.
    world.RunFrames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(HouseAdNetworkTest, ALoadWithoutAUnitIdFailsAndOneOutlivingItsNetworkNeverAnswers) {
    // Declared outside the network's block, so a callback that wrongly came after the network is
    // gone would be counted and not write to a dead variable.
    int answers = 0;
    std::string error;
    {
        HouseAdNetwork network(screen, Config(1.0f, 1.0f));
        network.Load(AdsSdk::FullScreenKind::Interstitial, "", [&](std::shared_ptr<AdsSdk::FullScreenAd> ad, const std::string& why) {
            ++answers;
            EXPECT_EQ(ad, nullptr);
            error = why;
        });
        // One second of delay is 60 frames, and one more is run for slack; the missing id is
        // reported as an ordinary failed load.
        world.RunFrames(61);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(error, "No ad unit id");
        // Still waiting when the block ends and the network is destroyed. The 120 frames
        // afterwards are twice its delay, so it would have answered by then.
        network.Load(AdsSdk::FullScreenKind::Interstitial, "desktop-interstitial",
                     [&](std::shared_ptr<AdsSdk::FullScreenAd>, const std::string&) { ++answers; });
    }
    world.RunFrames(120);
    EXPECT_EQ(answers, 1);
}

TEST_F(HouseAdNetworkTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    HouseAdNetwork network(screen, Config(1.0f));
    // Both videos come from the same network, so a first ad that was closed early must not block
    // or pay for the second.
    for (const bool watchedToTheEnd : {false, true}) {
        SCOPED_TRACE(watchedToTheEnd ? "watched to the end" : "closed early");
        events.clear();
        std::shared_ptr<AdsSdk::FullScreenAd> video = LoadedVideo(network);
        ASSERT_NE(video, nullptr);
        ASSERT_TRUE(video->CanShow());
        video->Show([this] { events.push_back("earned"); });
        EXPECT_TRUE(events.empty()) << "an event ran inside Show";
        ASSERT_TRUE(screen.shown.has_value());
        EXPECT_EQ(screen.shown->format, HouseAdFormat::Rewarded);
        EXPECT_EQ(screen.shown->countdownSeconds, 5.0f);
        // An ad can be shown once: it is used up as soon as it goes on screen, not when it closes.
        EXPECT_FALSE(video->CanShow());
        world.RunFrames(1);
        // Reaching the end is reported separately and before the close. Closed early, the events
        // are opened and closed; watched to the end, earned comes between them.
        if (watchedToTheEnd) screen.shown->onFinished();
        screen.shown->onClosed();
        world.RunFrames(1);
        const std::vector<std::string> expected =
            watchedToTheEnd ? std::vector<std::string>{"opened", "earned", "closed"} : std::vector<std::string>{"opened", "closed"};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(HouseAdNetworkTest, AnInterstitialNeverPaysAndOneThatCannotGoOnScreenStillCloses) {
    HouseAdNetwork network(screen, Config(1.0f));
    std::shared_ptr<AdsSdk::FullScreenAd> ad;
    network.Load(AdsSdk::FullScreenKind::Interstitial, "desktop-interstitial",
                 [&](std::shared_ptr<AdsSdk::FullScreenAd> loaded, const std::string&) { ad = std::move(loaded); });
    world.RunFrames(1);
    ASSERT_NE(ad, nullptr);
    ad->events.closed = [this] { events.push_back("closed"); };
    ad->events.opened = [this] { events.push_back("opened"); };
    // Set after the load, so the ad is ready and fails just at the moment it should go on screen.
    screen.refuse = true;
    // No reward callback is passed, so the network must cope with an empty one.
    ad->Show(nullptr);
    world.RunFrames(1);
    // Closed comes without opened: code that waits for the ad to close goes on, even though the
    // player saw nothing.
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_FALSE(ad->CanShow());
}

TEST_F(HouseAdNetworkTest, AnAdDestroyedOnScreenLeavesItAndRaisesNothing) {
    HouseAdNetwork network(screen, Config(1.0f));
    std::shared_ptr<AdsSdk::FullScreenAd> video = LoadedVideo(network);
    ASSERT_NE(video, nullptr);
    video->Show([this] { events.push_back("earned"); });
    // Delivers opened before the ad is destroyed, which is why that one event is expected at the
    // end.
    world.RunFrames(1);
    ASSERT_TRUE(screen.shown.has_value());
    // A copy, because destroying the ad empties screen.shown and its callbacks with it. The copy
    // stands for a screen that still holds them.
    const HouseAdPresenter::FullScreenAd drawn = *screen.shown;
    video->Destroy();
    EXPECT_FALSE(screen.shown.has_value());
    EXPECT_EQ(screen.removed, 1);
    // The screen's late reports of the destroyed ad count for nothing.
    drawn.onFinished();
    drawn.onClosed();
    world.RunFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    EXPECT_FALSE(video->CanShow());
}

TEST_F(HouseAdNetworkTest, ABannerShowsOnceLoadedAndReportsItsClicks) {
    // A quarter of a second is 15 frames; the tests below run 16.
    HouseAdNetwork network(screen, Config(1.0f, 0.25f));
    std::unique_ptr<AdsSdk::BannerView> square = network.CreateBanner("desktop-square-banner", AdsSdk::BannerSize::Square());
    square->events.loaded = [this] { events.push_back("loaded"); };
    square->events.clicked = [this] { events.push_back("clicked"); };
    square->Load();
    square->Show();  // wanted before it has loaded
    EXPECT_TRUE(screen.banners.empty());
    world.RunFrames(16);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    // The earlier Show was remembered, so the banner went up by itself once the load had finished.
    ASSERT_EQ(screen.banners.count(HouseBannerFormat::Square), 1u);
    screen.banners[HouseBannerFormat::Square]();
    EXPECT_EQ(events.size(), 1u) << "the click was raised inside the screen's report";
    world.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "clicked"}));
    square->Hide();
    EXPECT_TRUE(screen.banners.empty());
    // Hiding keeps the loaded ad: it comes back at once, without another load or frame.
    square->Show();
    EXPECT_EQ(screen.banners.count(HouseBannerFormat::Square), 1u);
    square.reset();  // dropped while shown: it leaves the screen
    EXPECT_TRUE(screen.banners.empty());

    // A newer view of the same place has taken the screen: the older one going leaves it there.
    std::unique_ptr<AdsSdk::BannerView> older = network.CreateBanner("desktop-banner", AdsSdk::BannerSize::AdaptiveAt(720));
    std::unique_ptr<AdsSdk::BannerView> newer = network.CreateBanner("desktop-banner", AdsSdk::BannerSize::AdaptiveAt(720));
    older->Load();
    newer->Load();
    older->Show();
    newer->Show();
    // Both loads finish in these frames. The newer view was shown last and holds the one place for
    // this format.
    world.RunFrames(16);
    older->Destroy();
    // The screen knows places and not views, so the older view must see that the place is no
    // longer its own before hiding it.
    EXPECT_EQ(screen.banners.count(HouseBannerFormat::Top), 1u);
}

TEST_F(HouseAdNetworkTest, SettingsOutOfRangeAreBroughtIntoRange) {
    settings::Settings source;
    // Too high and too low: 3.5 is cut to 1 and -2 is raised to 0. The length of a rewarded video
    // is not set, so it keeps its default of 5 seconds.
    source.Set("ads.desktop.fillRate", 3.5);
    source.Set("ads.desktop.loadDelaySeconds", -2);
    const HouseAdNetwork::Config config = HouseAdNetwork::Config::FromSettings(source);
    EXPECT_EQ(config.fillRate, 1.0f);
    EXPECT_EQ(config.loadDelaySeconds, 0.0f);
    EXPECT_EQ(config.rewardedSeconds, 5.0f);
}

}  // namespace
