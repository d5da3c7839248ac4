// The customer service's rewards: what each gives, the popup's text, the lobby's reload after a
// stage reward, one ask per opening; and the stage reward itself, which takes only stages the game
// has and saves the profile once.

#include <climits>

#include "platform/net/FakeHttpClient.h"
#include "services/store/BillingMgr.h"
#include "tests/ui/settings/SettingFixture.h"
#include "ui/popups/GamePopupPurchasePanel.h"

namespace {

// No test names billing: constructing it is enough for the panel's reward request to go out
// through http. It is given http by reference, so http has to be declared first.
class SupportRewardTest : public SettingTest {
protected:
    SupportRewardTest() { account->UserID("cs-7"); }

    net::FakeHttpClient http;
    BillingMgr billing{http, "https://pay.example.com:3000/request/", "com.varokgames.qelvo"};
};

TEST_F(SupportRewardTest, ACaratPackAndAStageArriveTogetherAndTheLobbyReloads) {
    account->m_myqelvo = 100;
    account->Achievement_StageClear_Index = 1;
    account->Achievement_CollectStar_Index = 2001;
    http.Answer(R"({"result":0,"rewards":[{"type":"carat","value":2},{"type":"stage","value":50}]})");
    GameSettingPanel* panel = OpenPanel();

    ASSERT_TRUE(Tap(Base("Button_reward")));
    // The value in a carat reward is a product code and not an amount: code 2 is the pack of 550,
    // so 100 + 550 = 650.
    EXPECT_EQ(account->m_myqelvo, 650);
    EXPECT_TRUE(account->m_shopbuyqelvo);
    EXPECT_EQ(account->Last_ClearStageNum(), 50);
    // Stages 1 to 50 are each cleared with three stars, 50 * 3 = 150, but none of them is added to
    // the current stars, which stand at 0.
    EXPECT_EQ(account->AllStarCount(), 150);
    EXPECT_EQ(account->CurrentStarCount(), 0);
    GamePopupPurchasePanel* popup = panel->m_PopupPurchasePanel.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(popup->bodytext_text->Text(), "550 Carat\n50Stage");
    // The rewards are already on the account, but the reload is reported only once the player
    // confirms the popup, so the text can be read first.
    EXPECT_TRUE(reported.empty());

    popup->OnClickOk();
    EXPECT_EQ(reported, std::vector<MessageResult>{MessageResult::ReturnLobbyScene});
    EXPECT_TRUE(panel->IsOpened());
    // The record the reloaded lobby reads.
    const SaveDataUtility::LoadResult stored = SaveDataUtility::Decode(store.GetBytes(SaveDataUtility::SaveDataKey));
    EXPECT_EQ(stored.record.level, 50);
    EXPECT_EQ(stored.record.qelvoCounts, 650);

    // Asked once per opening: the second press tells the player there is nothing, without asking.
    ASSERT_TRUE(popup->IsOpened() == false);
    ASSERT_TRUE(Tap(Base("Button_reward")));
    EXPECT_EQ(http.posted.size(), 1u);
    EXPECT_EQ(ShownMessage(panel->m_PopupPanel), "noreward");
}

TEST_F(SupportRewardTest, EachProductCodeGivesWhatItNames) {
    struct Case {
        int code;
        int expectedCarats;
        bool expectedAdFree;
        const char* expectedText;
    };
    const Case cases[] = {
        {1, 300, false, "300 Carat"},
        {6, 17000, false, "17000 Carat"},
        {7, 0, true, "Remove Ads"},
        {9, 5000, false, "Normal Package"},
        {15, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        account->m_myqelvo = 0;
        // Only code 15 starts ad-free, because it has to take the flag away again, with no carats
        // and no text. The others start without it, so that code 7 alone is seen to set it.
        account->m_adfreebuy = c.code == 15;
        http.Answer(R"({"result":0,"rewards":[{"type":"carat","value":)" + std::to_string(c.code) + "}]}");
        // The service is asked once per opening, so each code gets a panel of its own.
        GameSettingPanel* panel = OpenPanel();
        panel->CheckReward();
        EXPECT_EQ(account->m_myqelvo, c.expectedCarats);
        EXPECT_EQ(account->m_adfreebuy, c.expectedAdFree);
        EXPECT_EQ(panel->m_PopupPurchasePanel->bodytext_text->Text(), c.expectedText);
        panel->m_PopupPurchasePanel->OnClickOk();
        // Carats alone leave the progress and the lobby as they are.
        EXPECT_TRUE(reported.empty());
        panel->Close();
        // Whatever the close reports must not reach the next case, which expects the list to be
        // empty.
        reported.clear();
    }
}

TEST_F(SupportRewardTest, NoRewardOfflineOrRefusedSaysSo) {
    GameSettingPanel* panel = OpenPanel();
    device.online = false;
    panel->CheckReward();
    EXPECT_EQ(ShownMessage(panel->m_PopupPanel), "noreward");
    EXPECT_TRUE(http.posted.empty());

    panel->m_PopupPanel->Close();
    // The second half needs a new opening, so that its request does not depend on what the offline
    // press used up.
    panel->Close();
    panel->Open();
    device.online = true;
    http.Answer(R"({"result":0,"rewards":[]})");
    panel->CheckReward();
    EXPECT_EQ(ShownMessage(panel->m_PopupPanel), "noreward");
    EXPECT_EQ(http.posted.size(), 1u);
}

TEST_F(SettingTest, TheStageRewardTakesOnlyStagesTheGameHas) {
    account->lastclearstage = 7;
    account->m_allstarcount = 20;
    account->m_currentstarcount = 5;
    account->GetMapStarDataAll() = std::vector<StageStar>{{1, 3}, {2, 2}};
    GameSettingPanel* panel = OpenPanel();
    // Taken after the panel is open, so that any writes made by opening it are not counted against
    // the refused stages.
    const int writesBefore = store.WriteCount();
    // 12001 is one past the last stage the game has, since the next test has 12000 accepted. The
    // two extremes would expose arithmetic done on the number before its range is checked.
    for (int stage : {0, -1, 12001, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(stage);
        EXPECT_FALSE(panel->CS_StageChange(stage));
        EXPECT_EQ(account->lastclearstage, 7);
        EXPECT_EQ(account->AllStarCount(), 20);
        EXPECT_EQ(account->CurrentStarCount(), 5);
        EXPECT_EQ(account->GetMapStarDataAll()->size(), 2u);
    }
    EXPECT_EQ(store.WriteCount(), writesBefore);
}

TEST_F(SettingTest, TheStageRewardClearsEveryStageUpToItWithOneSave) {
    struct Case {
        int stage;
        int expectedStageClearIndex;
        int expectedCollectStarIndex;
        bool expectedDone;  // the missions' last steps, done and paid
    };
    const Case cases[] = {
        {50, 3, 2003, false},    // the first step beyond 50 is stage 100
        {9, 1, 2001, false},
        {500, 4, 2004, false},   // beyond the table: the indices stay where they stood
        {12000, 118, 2118, true},
    };
    GameSettingPanel* panel = OpenPanel();
    const int oneSave = WritesOfOneSave();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Every case starts on the last steps with two of the flags set, so the right step has to
        // be found anew. At 50, stages 10 and 50 are reached and row 3 asks for 100; the 150 stars
        // reach row 2002, and row 2003 asks for 300.
        account->Achievement_StageClear_Index = 4;
        account->Achievement_CollectStar_Index = 2004;
        account->Achievement_StageClear_Success = account->Achievement_CollectStar_Reward = true;
        account->m_currentstarcount = 12;
        const int writesBefore = store.WriteCount();

        ASSERT_TRUE(panel->CS_StageChange(c.stage));
        EXPECT_EQ(store.WriteCount() - writesBefore, oneSave);
        const auto& stars = *account->GetMapStarDataAll();
        ASSERT_EQ(stars.size(), static_cast<std::size_t>(c.stage));
        EXPECT_EQ(stars.front(), (StageStar{1, 3}));
        EXPECT_EQ(stars.back(), (StageStar{c.stage, 3}));
        EXPECT_EQ(account->AllStarCount(), 3 * c.stage);
        EXPECT_EQ(account->CurrentStarCount(), 0);
        EXPECT_EQ(account->Last_ClearStageNum(), c.stage);
        // 500 is past every row of the small table, so no open step is found and the index stays
        // at 4, yet the flags are cleared. 12000 ends at 118 and 2118 with all four flags set,
        // although the table has no such rows.
        EXPECT_EQ(account->Achievement_StageClear_Index, c.expectedStageClearIndex);
        EXPECT_EQ(account->Achievement_CollectStar_Index, c.expectedCollectStarIndex);
        EXPECT_EQ(account->Achievement_StageClear_Success, c.expectedDone);
        EXPECT_EQ(account->Achievement_StageClear_Reward, c.expectedDone);
        EXPECT_EQ(account->Achievement_CollectStar_Success, c.expectedDone);
        EXPECT_EQ(account->Achievement_CollectStar_Reward, c.expectedDone);
    }
}

}  // namespace
