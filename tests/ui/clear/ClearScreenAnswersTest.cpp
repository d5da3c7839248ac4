// What the result screen answers and pays: the exits with their interstitials (at once, late,
// never), a second press while one is awaited, the +30-carat video, the doubled gauge reward, the
// best scores and the back key.

#include <string>
#include <vector>

#include "core/profile/SaveDataUtility.h"
#include "tests/ui/clear/ClearScreenFixture.h"
#include "ui/ShopPanel.h"

namespace {

// Presses the result screen's buttons and checks the answers sent to its callback, the ads it asks
// for, and the carats and best scores left in the account. OpenScreen() makes the screen,
// Settled() steps past its opening, and the scripted ads answer on the spot, later or not at all
// while counting the calls. Account::Instance() carries over from one screen to the next, so
// counters and flags are set before a screen that depends on them opens. A test that opens several
// screens destroys each one before it makes the next.
constexpr float kFrame = engine::Engine::kHeadlessFrameSeconds;

// Opened and past its opening: every button takes touches.
GameClearPanel* Settled(ClearScreenTest& test, GameClearPanel* screen) {
    (void)test;
    // The opening reaches step 4 within 1.1 seconds; the back key test gets there with 0.5 + 0.6.
    ui::StepSeconds(1.1f);
    EXPECT_EQ(screen->clearopen_step, 4);
    return screen;
}

TEST_F(ClearScreenTest, AnInterstitialThatNeverAnswersLeavesAfterFourSecondsWithThePressedResult) {
    Account::Instance()->m_adcount_new = 3;
    // The scripted ads now store the callback in pending instead of calling it, which leaves the
    // screen waiting.
    ads.interstitialAnswersAtOnce = false;
    Settled(*this, OpenScreen(2, 2, true, PlayMode::Stage, 0, 60, 2, 0, 0));
    ASSERT_TRUE(ui::Click("UI Root/Panel_GameClear/GameClear/left/mode_bottom/normal/Button_Next"));
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(ads.bannersTakenDown, 1);
    // The counter starts again as soon as the interstitial is asked for, not when it answers.
    EXPECT_EQ(Account::Instance()->m_adcount_new, 0);
    // Home by a second press, and by the back key, while the interstitial is awaited: ignored.
    screen->OnClickClose();
    // True although nothing is sent: the key press is used up while the screen waits.
    EXPECT_TRUE(screen->ClearClose());
    EXPECT_EQ(ads.interstitials, 1);
    const float left = SecondsUntil([this] { return !answers.empty(); });
    // The wait is summed in whole frames, so two frames of slack are allowed either way. Had no
    // answer come at all, SecondsUntil would return -1 and fail here.
    EXPECT_NEAR(left, 4.0f, 2 * kFrame);
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::ClearNext});
    // The late answer changes nothing.
    ads.pending(AdMgr::ADRewardType::Close);
    ui::StepFrames(2);
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::ClearNext});
}

TEST_F(ClearScreenTest, ExitsAnswerTheirButtonAfterTheirPacing) {
    struct Row {
        const char* what;
        PlayMode mode;
        int stage;
        bool adFree, videoUsed;
        const char* button;
        MessageResult answer;
        int interstitials;
    };
    // Each row has its own reason for the outcome: stage 60 shows an interstitial on its exit,
    // while an early stage, bought-off ads and a used +30 video each prevent one.
    const std::vector<Row> rows{
        {"stage 60, Next", PlayMode::Stage, 60, false, false, "left/mode_bottom/normal/Button_Next", MessageResult::ClearNext, 1},
        {"stage 12 before stage 15", PlayMode::Stage, 12, false, false, "mode_top2/Button_Home", MessageResult::ClearHome, 0},
        {"ads bought off", PlayMode::Stage, 60, true, false, "mode_top2/Button_Home", MessageResult::ClearHome, 0},
        {"after the +30 video", PlayMode::Classic, 0, false, true, "left/mode_bottom/normal/Button_RePlay",
         MessageResult::ClearReplay, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        answers.clear();
        ads.interstitials = 0;
        Account* account = Account::Instance();
        // Stage 12 is then the furthest stage cleared, short of 15; the other rows are well past
        // it.
        account->Last_ClearStageNum(row.stage == 12 ? 12 : 59);
        account->m_adfreebuy = row.adFree;
        account->m_clear_video = row.videoUsed;
        // Both counters go back to 3 for each row, so an earlier exit cannot shift the pacing of a
        // later one.
        account->m_adcount_new = 3;
        account->m_adcount_new_mode = 3;
        Settled(*this, OpenScreen(1, 1, true, row.mode, 10, row.stage, 2, 0, 0));
        ASSERT_TRUE(ui::Click("UI Root/Panel_GameClear/GameClear/" + std::string(row.button)));
        EXPECT_EQ(answers, std::vector<MessageResult>{row.answer});
        EXPECT_EQ(ads.interstitials, row.interstitials);
        // Only an interstitial on a stage exit sets this counter to 0; the other three rows leave
        // it at 3.
        EXPECT_EQ(account->m_adcount_new, row.stage == 60 && !row.adFree ? 0 : 3);
        engine::Destroy(screen->GetObject());
        // The frame lets the destroyed screen go before the next one opens under the same path,
        // where Click has to find the new one.
        ui::StepFrames(1);
    }
}

TEST_F(ClearScreenTest, ThePlus30VideoPaysAndTheDoubledRewardAddsEighty) {
    Account* account = Account::Instance();
    account->m_myqelvo = 100;
    ads.videoReady = true;
    Settled(*this, OpenScreen(1, 1, true, PlayMode::Stage, 0, 20, 2, 0, 0));
    EXPECT_FALSE(Shown("bottom/Button_AD/Background/cover"));
    ASSERT_TRUE(ui::Click("UI Root/Panel_GameClear/GameClear/bottom/Button_AD"));
    EXPECT_TRUE(account->m_clear_video) << "no interstitial after the video";
    ui::StepFrames(2);
    // 100 + 30. The scripted video only raises m_videoview_clear; the screen pays in a later frame
    // and lowers the flag, so the carats are added once.
    EXPECT_EQ(account->m_myqelvo, 130);
    EXPECT_EQ(Text("mode_top/carat/Label"), "130");
    EXPECT_EQ(RewardTitle(), "Carat x30");
    EXPECT_FALSE(account->m_videoview_clear);
    EXPECT_TRUE(account->m_clear_reflash_carat);
    OpenReward()->CloseRewardObj();

    // A video that did not pay gives nothing, and no video ready greys the button.
    ads.videoPays = false;
    ASSERT_TRUE(ui::Click("UI Root/Panel_GameClear/GameClear/bottom/Button_AD"));
    ui::StepFrames(2);
    EXPECT_EQ(account->m_myqelvo, 130);
    ads.videoReady = false;
    // One frame is enough, because the screen asks again whether a video is ready while it runs.
    ui::StepFrames(1);
    EXPECT_TRUE(Shown("bottom/Button_AD/Background/cover"));
    EXPECT_FALSE(Unlocked("bottom/Button_AD"));

    // The reward popup's doubling raised the flag: the screen pays the extra once.
    account->m_videoviewmore_clear = true;
    // Two frames pass and the sum is 130 + 80 = 210, not 290: the flag goes down with the payment.
    ui::StepFrames(2);
    EXPECT_EQ(account->m_myqelvo, 210);
    EXPECT_EQ(Text("mode_top/carat/Label"), "210");
    EXPECT_FALSE(account->m_videoviewmore_clear);
    EXPECT_EQ(ads.videos, 2);
}

TEST_F(ClearScreenTest, TheClassicBestScoreIsKeptOrReplaced) {
    const struct {
        int best, score, shown;
    } rows[] = {{500, 800, 800}, {500, 500, 500}, {900, 300, 900}};
    // The rows cover a score above, equal to and below the best; the higher of the two is both
    // shown and stored.
    for (const auto& row : rows) {
        Account::Instance()->m_classicbestscore = row.best;
        OpenScreen(0, 0, true, PlayMode::Classic, row.score, 0, 3, 0, 0);
        EXPECT_EQ(Text("mode_top2/mode_classic/Label_score/score"), std::to_string(row.score));
        EXPECT_EQ(Text("mode_top2/mode_classic/Label_bestscore/bestscore"), std::to_string(row.shown));
        EXPECT_EQ(Account::Instance()->m_classicbestscore, row.shown);
        engine::Destroy(screen->GetObject());
        ui::StepFrames(1);
    }
    // The hundred-ball mode keeps its best in a field of its own, here raised from 1000 to 4000.
    Account::Instance()->_100ballbestscore = 1000;
    OpenScreen(0, 0, true, PlayMode::HundredBall, 4000, 0, 3, 0, 0);
    EXPECT_EQ(Account::Instance()->_100ballbestscore, 4000);
}

TEST_F(ClearScreenTest, TheBackKeyWaitsForTheOpeningAndClosesTheShopFirst) {
    Account* account = Account::Instance();
    OpenScreen(1, 1, true, PlayMode::Stage, 0, 12, 2, 0, 0);
    ui::StepSeconds(0.5f);
    // False means that there was no open shop to close, so the key press is still free for
    // ClearClose.
    EXPECT_FALSE(screen->IsShopClose());
    EXPECT_FALSE(screen->ClearClose()) << "still opening";
    ui::StepSeconds(0.6f);

    ASSERT_TRUE(ui::Click("UI Root/Panel_GameClear/GameClear/mode_top/carat"));
    ASSERT_NE(screen->m_ShopPanel.Get(), nullptr);
    EXPECT_TRUE(screen->m_ShopPanel->IsOpened());
    // The account changes without the screen being told; closing the shop is what brings the label
    // up to 999.
    account->m_myqelvo = 999;  // bought in the shop
    EXPECT_TRUE(screen->IsShopClose());
    EXPECT_FALSE(screen->shopopen);
    EXPECT_FALSE(screen->m_ShopPanel->IsOpened());
    EXPECT_EQ(Text("mode_top/carat/Label"), "999");
    EXPECT_TRUE(account->m_clear_reflash_carat);
    EXPECT_TRUE(answers.empty());

    EXPECT_FALSE(screen->IsShopClose());
    // The scripted ads answer at once by default, so Home arrives in this same call whether or not
    // the pacing asks for an interstitial.
    EXPECT_TRUE(screen->ClearClose());
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::ClearHome});
}

}  // namespace
