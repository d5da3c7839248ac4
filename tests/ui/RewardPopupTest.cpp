// The reward popup's doubling with a scripted ad service: a paid video shrinks the popup, grows it
// again with the doubled amount after 0.3 s and raises the opener's flag; a close during that
// animation still pays the extra; the countdown to the rewarded interstitial runs on game time and
// stands while the app-open ad is on screen.

#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "platform/ui/Button.h"
#include "ui/popups/RewardObj.h"
#include "tests/ui/PopupFixture.h"

namespace {

constexpr const char* kTitle = "Reward/name";

// Stands in for the ad service. Showing an ad only records the request and keeps its answer, and
// the test calls that answer later, so it decides when an ad ends and what has changed by then.
// The three flags set what the popup is told about available ads and may be changed while it is
// open.
class ScriptedAds : public RewardAds {
public:
    bool CheckRewardAD() const override { return videoReady; }
    void ShowRewardAd(Answer answer, int spot) override {
        videoSpots.push_back(spot);
        videoAnswer = std::move(answer);
    }
    bool Check_rewardedInterstitialAd() const override { return interstitialLoaded; }
    void ShowRewardedInterstitialAd(Answer answer) override {
        ++interstitialsShown;
        interstitialAnswer = std::move(answer);
    }
    bool IsShowingAd() const override { return appOpenShowing; }

    bool videoReady = true;
    bool interstitialLoaded = false;
    bool appOpenShowing = false;
    std::vector<int> videoSpots;
    Answer videoAnswer;
    int interstitialsShown = 0;
    Answer interstitialAnswer;
};

class RewardPopupTest : public PopupTest {
protected:
    RewardObj* OpenReward(bool doubleon, int getspot, const char* amount, const char* doubled) {
        RewardObj* popup = Make<RewardObj>();
        // Set before Open, because the opening already depends on the service: with an
        // interstitial loaded, the countdown is expected to show before any frame has run.
        popup->ads = &ads;
        popup->Open(amount, doubleon, getspot, doubled);
        popup->SetCallback([this](MessageResult answer) { answers.push_back(answer); });
        return popup;
    }
    // The player watches the video to its end and the ad service pays.
    void WatchVideo(RewardObj* popup) {
        popup->MoreAdBtn();
        // The answer is filled only if the popup really asked for a video; calling an empty one
        // would throw.
        ASSERT_TRUE(ads.videoAnswer);
        // Close alone does not pay. The popup takes this flag as the proof of payment, so it has
        // to be raised before the answer is called; the unpaid case sends the same Close without
        // it and gets no doubling.
        account->m_videoview_rewardobj = true;
        ads.videoAnswer(AdMgr::ADRewardType::Close);
    }

    ScriptedAds ads;
    Account* account = Account::Instance();
    std::vector<MessageResult> answers;
};

TEST_F(RewardPopupTest, APaidVideoDoublesTheRewardAfterTheShrink) {
    RewardObj* popup = OpenReward(true, 1, "30", "150");
    EXPECT_EQ(TextAt(popup, kTitle), "Carat x30");
    EXPECT_TRUE(popup->ADBtn->ActiveSelf());
    EXPECT_TRUE(popup->AdBtn_btn->IsColliderEnabled());
    WatchVideo(popup);
    EXPECT_EQ(ads.videoSpots, std::vector<int>{RewardAds::kRewardPopupSpot});

    // At 60 frames a second, 10 frames are about 0.17 s, short of the 0.3 s shrink; the 20 that
    // follow bring it to 0.5 s, past the change of the amount.
    world.RunFrames(10);
    EXPECT_EQ(TextAt(popup, kTitle), "Carat x30") << "still shrinking";
    EXPECT_FALSE(account->m_videoviewmore_title);
    world.RunFrames(20);
    EXPECT_EQ(TextAt(popup, kTitle), "Carat x150");
    EXPECT_FALSE(popup->ADBtn->ActiveSelf());
    EXPECT_TRUE(account->m_videoviewmore_title);
    // The payment is used up with the doubling, so it cannot count twice.
    EXPECT_FALSE(account->m_videoview_rewardobj);

    popup->CloseRewardObj();
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::YesDouble});
}

TEST_F(RewardPopupTest, AClosingDuringTheShrinkStillPaysTheExtraOnce) {
    RewardObj* popup = OpenReward(true, 2, "20", "100");
    WatchVideo(popup);
    world.RunFrames(5);
    // Makes sure the close really falls inside the animation, as otherwise the test would only
    // repeat the ordinary doubling.
    ASSERT_TRUE(popup->isvaluechange);
    popup->CloseRewardObj();
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::YesDouble});
    // Here the opener's flag is m_videoviewmore_clear, with spot 2; the test with spot 1 expects
    // m_videoviewmore_title.
    EXPECT_TRUE(account->m_videoviewmore_clear) << "the opener pays the extra";
    EXPECT_FALSE(account->m_videoview_rewardobj) << "the ad's flag cannot pay a later opening";

    // Lowered by hand in the opener's place, so that the check after the second opening sees only
    // what that opening does. Without a new video it must end in a plain Yes.
    account->m_videoviewmore_clear = false;
    popup->Open("20", true, 2, "100");
    popup->SetCallback([this](MessageResult answer) { answers.push_back(answer); });
    world.RunFrames(30);
    popup->CloseRewardObj();
    EXPECT_FALSE(account->m_videoviewmore_clear);
    EXPECT_EQ(answers, (std::vector<MessageResult>{MessageResult::YesDouble, MessageResult::Yes}));
}

TEST_F(RewardPopupTest, WithoutDoublingOrPayThePopupReportsYes) {
    RewardObj* plain = OpenReward(false, 0, "30", "");
    EXPECT_FALSE(plain->ADBtn->ActiveSelf());
    EXPECT_FALSE(plain->time_ad_obj->ActiveSelf());
    plain->CloseRewardObj();

    RewardObj* unpaid = OpenReward(true, 1, "30", "150");
    unpaid->MoreAdBtn();
    // No further video is available by the time the unpaid answer arrives, so the button is
    // expected to stay covered and without its collider.
    ads.videoReady = false;
    ads.videoAnswer(AdMgr::ADRewardType::Close);
    world.RunFrames(30);
    EXPECT_FALSE(unpaid->AdBtn_btn->IsColliderEnabled());
    EXPECT_TRUE(unpaid->AD_cover->ActiveSelf());
    unpaid->CloseRewardObj();
    EXPECT_EQ(answers, (std::vector<MessageResult>{MessageResult::Yes, MessageResult::Yes}));
    EXPECT_FALSE(account->m_videoviewmore_title);
}

TEST_F(RewardPopupTest, TheCountdownStartsTheInterstitialAfterFiveSecondsOfItsOwnTime) {
    ads.interstitialLoaded = true;
    RewardObj* popup = OpenReward(true, 3, "20", "100");
    EXPECT_TRUE(popup->time_ad_obj->ActiveSelf());
    // The label runs one ahead of the whole seconds left: 6 with five seconds to go, 1 with half a
    // second.
    EXPECT_EQ(TextAt(popup, "Reward/time_ad/Label"), "6");
    ads.appOpenShowing = true;
    // Two seconds pass without counting. The sum below therefore starts from the full five
    // seconds.
    world.RunFrames(120);
    EXPECT_EQ(TextAt(popup, "Reward/time_ad/Label"), "6") << "stands while the app-open ad shows";
    ads.appOpenShowing = false;
    // 270 frames are 4.5 s, just before the end; the next 40 make 310 frames, about 5.17 s, and
    // the interstitial must have started once.
    world.RunFrames(4 * 60 + 30);
    EXPECT_EQ(ads.interstitialsShown, 0);
    EXPECT_EQ(TextAt(popup, "Reward/time_ad/Label"), "1");
    world.RunFrames(40);
    EXPECT_EQ(ads.interstitialsShown, 1);
    EXPECT_FALSE(popup->time_ad_obj->ActiveSelf());
    EXPECT_TRUE(account->m_clear_video);

    // The interstitial has a payment flag of its own, raised before the answer like the video's
    // and cleared by the doubling. The 30 frames then leave time for the same shrink.
    account->m_videoview_result_Rewardedinterstitial = true;
    ads.interstitialAnswer(AdMgr::ADRewardType::Close);
    world.RunFrames(30);
    EXPECT_EQ(TextAt(popup, kTitle), "Carat x100");
    EXPECT_TRUE(account->m_videoviewmore_clear);
    EXPECT_FALSE(account->m_videoview_result_Rewardedinterstitial);
}

}  // namespace
