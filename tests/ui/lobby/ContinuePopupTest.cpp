// The continue popup of a stage left unfinished: 100 carats or a paid video answer Ok, the cross and
// the back key Cancel; short of carats the shop opens over it. The lobby shows it after its fade-in
// and continues the kept stage on Ok, or drops the kept board on Cancel.

#include <optional>
#include <string>
#include <vector>

#include "core/stages/SaveData_Stage.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/ShopPanel.h"
#include "ui/framework/PanelUtility.h"
#include "ui/lobby/GamePopupContinuePanel.h"

namespace {

constexpr const char* kCard = "Group_Content/Sprite_Background/";

class ContinuePopupTest : public LobbyTest {
protected:
    // A plain scene with a UI root for the popup alone.
    void PopupScene() {
        world.LoadScene("Popups", [] { engine::CreateObject("UI Root")->AddComponent<ui::UIRoot>(); });
    }
    GamePopupContinuePanel* Opened() {
        GamePopupContinuePanel* popup =
            PanelUtility::CreatePanel<GamePopupContinuePanel>(std::string(GamePopupContinuePanel::kTemplate));
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        popup->Open(1);
        popup->SetCallback([this](MessageResult answer) { answers.push_back(answer); });
        analytics.calls.clear();
        return popup;
    }
    static std::string Balance(GamePopupContinuePanel& popup) {
        engine::Object* label = popup.GetObject()->Find(std::string(kCard) + "carat/bg/Label");
        return label != nullptr ? label->GetComponent<ui::Label>()->Text() : "(no balance)";
    }
    // A kept board of `stage` in the store, as a stage left unfinished leaves it, and read at start.
    void KeepStage(int stage) {
        Save_Stage kept;
        kept.stagenum = stage;
        kept.stage_score = 321;
        ASSERT_TRUE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, &kept));
        AdMgr::Instance()->LoadData_stage();
        ASSERT_TRUE(Profile().m_loadstage_success);
    }
    // A rewarded video ready to show, watched to its end or not.
    void VideoReady(bool watchedToEnd) {
        ASSERT_TRUE(network.CompleteLoad(FakeAdsSdk::Kind::Rewarded));
        network.SetWatchedToEnd(watchedToEnd);
    }

    std::vector<MessageResult> answers;
};

TEST_F(ContinuePopupTest, OneHundredCaratsPayTheContinue) {
    PopupScene();
    Profile().MyQelvo(100);
    GamePopupContinuePanel* popup = Opened();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Balance(*popup), "100");
    EXPECT_TRUE(ui::Click(popup->GetObject()->Path() + "/" + kCard + "inner_Background/Button_carat"));
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Ok});
    EXPECT_EQ(Profile().MyQelvo(), 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"lobbycontinue_carat"});
    EXPECT_FALSE(popup->IsOpened());
}

TEST_F(ContinuePopupTest, ShortOfCaratsTheShopOpensAndTheBalanceFollowsAPurchase) {
    PopupScene();
    Profile().MyQelvo(99);
    GamePopupContinuePanel* popup = Opened();
    ASSERT_NE(popup, nullptr);
    popup->OnClickCarat();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Profile().MyQelvo(), 99);
    ShopPanel* shop = popup->ShopPanel.Get();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsOpened());
    EXPECT_EQ(shop->SelectedTab(), 1);
    EXPECT_TRUE(popup->shopopen);

    // 300 carats bought in the shop; its close shows them on the popup, which then takes 100.
    Profile().MyQelvo(399);
    shop->ShopClose();
    EXPECT_FALSE(popup->shopopen);
    EXPECT_EQ(Balance(*popup), "399");
    popup->OnClickCarat();
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Ok});
    EXPECT_EQ(Profile().MyQelvo(), 299);
}

TEST_F(ContinuePopupTest, APaidVideoAnswersOkAndAnUnpaidOneLeavesThePopupToTryAgain) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        answers.clear();
        PopupScene();
        Profile().MyQelvo(500);
        VideoReady(watched);
        GamePopupContinuePanel* popup = Opened();
        ASSERT_NE(popup, nullptr);
        world.RunFrames(1);
        ASSERT_FALSE(popup->continueobj_AD_cover->ActiveSelf()) << "a video is ready";
        popup->OnClickAd();
        // While the video is asked for, the carats are not taken.
        popup->OnClickCarat();
        EXPECT_EQ(Profile().MyQelvo(), 500);

        network.DeliverEvents();
        world.RunFrames(3);
        EXPECT_FALSE(popup->R_btn_click);
        if (watched) {
            EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Ok});
            EXPECT_FALSE(Profile().m_videoview_startstagecontinue);
            EXPECT_EQ(Events(), (std::vector<std::string>{"lobbycontinue_ad_click", "lobbycontinue_ad_complete"}));
        } else {
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(popup->IsOpened());
            // No video left to show: the button is covered, and the carats still pay.
            EXPECT_TRUE(popup->continueobj_AD_cover->ActiveSelf());
            popup->OnClickCarat();
            EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Ok});
        }
    }
}

TEST_F(ContinuePopupTest, TheCrossAndTheBackKeyDecline) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "the back key" : "the cross");
        answers.clear();
        PopupScene();
        GamePopupContinuePanel* popup = Opened();
        ASSERT_NE(popup, nullptr);
        if (byBackKey) {
            ui::PressBack();
        } else {
            popup->OnClickExit();
        }
        EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Cancel});
        EXPECT_FALSE(popup->IsOpened());
    }
}

TEST_F(ContinuePopupTest, TheLobbyContinuesTheKeptStageOnOkAndDropsItOnCancel) {
    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "ok" : "cancel");
        gameLoads = 0;
        Profile().MyQelvo(250);
        Profile().Last_ClearStageNum(20);
        ASSERT_NO_FATAL_FAILURE(KeepStage(17));
        TitlePanel* lobby = OpenLobby();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->m_PopupContinuePanel.Get(), nullptr) << "not before the map is filled";
        world.RunFrames(LobbyTest::kFramesToOpen);
        GamePopupContinuePanel* popup = lobby->m_PopupContinuePanel.Get();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->IsOpened());
        EXPECT_TRUE(lobby->lobbycontinue);

        if (accepted) {
            popup->OnClickCarat();
            EXPECT_FALSE(lobby->lobbycontinue);
            EXPECT_EQ(engine::FindObject("UI Root/Lobby/Top/Carats/Label")->GetComponent<ui::Label>()->Text(), "150");
            world.RunFrames(12);
            EXPECT_EQ(Scene(), "Game");
            EXPECT_EQ(gameLoads, 1);
            EXPECT_EQ(Profile().select_stagenum, 17);
            EXPECT_EQ(Profile().GameMode(), 0);
            ASSERT_TRUE(Profile().m_loadstage_success) << "the game scene continues the kept board";
            EXPECT_EQ(Profile().m_loadstage_data->stage_score, 321);
        } else {
            popup->OnClickExit();
            EXPECT_FALSE(lobby->lobbycontinue);
            EXPECT_FALSE(Profile().m_loadstage_success);
            EXPECT_EQ(Profile().m_loadstage_data, nullptr);
            EXPECT_FALSE(SaveData_Stage::Load_Stage(SaveData_Stage::Key).has_value());
            EXPECT_EQ(Profile().MyQelvo(), 250);
            world.RunFrames(12);
            EXPECT_EQ(Scene(), "Title");
        }
    }
}

}  // namespace
