// The lobby's rank list as the player meets it: the world tab filled from the held list, the rows
// recycled as the list scrolls, the country tab with the player's row covered until ranked, the
// close and the reopening of the one panel; and the ranking exchanges' screens reaching it. The
// pictures are checked for missing art and, with QELVO_SCREENS_DIR set, written there.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/profile/Account.h"
#include "core/ranking/RankListData.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "tests/ui/ScreenCamera.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/ranking/RankingEntry.h"
#include "ui/ranking/RankingScreenPanels.h"
#include "ui/ranking/UIRankListPanel.h"

namespace {

// HoldList indexes this by rank: the world list uses all twelve names from the front, the country
// list the last five from the back. Fewer names would make it read past the end.
const char* const kNames[] = {"Mira", "Jonas", "Sakura", "Leon", "Ava", "Noah", "Yuna", "Elias", "Chloe", "Tariq", "Ines", "Oskar"};

// The backdrop has to come first: the object looked up next is used without a null check.
void BuildLobby() {
    testsupport::BuildBoardBackdrop(0, 0.0f, 0.0f);
    engine::FindObject("UI Root")->AddComponent<RankingEntry>();
}

// The path of a widget on the lobby's rank list card.
std::string CardPath(const std::string& path) {
    // Gives the full path from the scene's root, as ui::Click needs it. With no list open the
    // result names no object, so the click fails and not the helper.
    const UIRankListPanel* panel = RankingEntry::Current()->RankListPanel();
    return panel == nullptr ? std::string("(no rank list)") : panel->GetObject()->Path() + "/Group_Content/Sprite_Background/" + path;
}

// Null when the list is not open or the path is not on the card. The search starts at the panel's
// own object, so the path is relative, unlike the one from CardPath.
engine::Object* OnCard(const std::string& path) {
    const UIRankListPanel* panel = RankingEntry::Current()->RankListPanel();
    return panel == nullptr ? nullptr : panel->GetObject()->Find("Group_Content/Sprite_Background/" + path);
}

// Returns the raw text with its colour tag. A missing label gives a message with its path, so a
// failed comparison says which widget was not found.
std::string LabelText(const std::string& path) {
    engine::Object* found = OnCard(path);
    const ui::Label* label = found != nullptr ? found->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : "(no label " + path + ")";
}

// A missing object is reported as a failure here, since a plain false would let EXPECT_FALSE pass
// on a mistyped path. A widget under a hidden parent counts as not shown.
bool Shown(const std::string& path) {
    engine::Object* found = OnCard(path);
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr && found->ActiveInHierarchy();
}

class RankListPanelTest : public ::testing::Test {
protected:
    // The order matters: the store is current before the profile is touched, the held list and the
    // templates are there before the scene is built, and the camera comes once there is a scene to
    // picture.
    void SetUp() override {
        engine::MainLoopDispatcher::Clear();
        prefs::SetCurrent(&store);
        Account& account = *Account::Instance();
        account.profileSource = ProfileSource::FirstRun;
        account.RankingNickname = "Tester";
        account.RankingFlag = 12;
        HoldList();
        RegisterPopupTemplates();
        RankingScreenPanels::RegisterTemplates();
        world.LoadScene("Title", BuildLobby);
        BackButtonHandler::Instance();
        camera = std::make_unique<testsupport::ScreenCamera>();
        // A fatal failure in SetUp makes the test framework skip the test's body, so no test runs
        // without a working camera.
        ASSERT_TRUE(camera->Ready());
    }
    // Runs before the fixture's members are destroyed, so the global pointer is cleared while the
    // store still exists.
    void TearDown() override {
        prefs::SetCurrent(nullptr);
        engine::MainLoopDispatcher::Clear();
    }

    // Twelve ranked players worldwide, the player 57th; five in the player's country, the player
    // not ranked there yet.
    void HoldList() {
        Account& account = *Account::Instance();
        auto answer = std::make_shared<RankListAnswer>();
        answer->RankDataInfo = RankListBlock{{}, RankListRow{57, 31, 64, 12, "Tester"}, 0};
        // Rank 0 means not ranked: the country tab turns it into "-" and covers the player's row.
        answer->RankDataInfo_MyCountry = RankListBlock{{}, RankListRow{0, 31, 64, 12, "Tester"}, 0};
        account.m_Receive_SendServer_RequestRankList_Data = answer;
        for (int rank = 1; rank <= 12; ++rank) {
            // Rank 1 becomes 393, 1155, flag 14 and "Mira"; rank 12 becomes 316, 660, flag 157 and
            // "Oskar". Rows are appended, so a second call on the same profile would double the
            // list.
            account.m_Receive_SendServer_RequestRankList_Data_changeList.push_back(
                {rank, 400 - rank * 7, 1200 - rank * 45, 1 + (rank * 13) % 190, kNames[rank - 1]});
        }
        for (int rank = 1; rank <= 5; ++rank) {
            // The names run backwards, from "Oskar_kr" at rank 1 to "Elias_kr" at rank 5. Neither
            // order nor suffix matches the world list, so a tab filled from the wrong list is
            // noticed.
            account.m_Receive_SendServer_RequestRankList_Data_changeList_Conutry.push_back(
                {rank, 300 - rank * 11, 900 - rank * 60, 12, std::string(kNames[12 - rank]) + "_kr"});
        }
    }

    // Members are destroyed in reverse order, so the camera and the store go before the engine.
    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    std::unique_ptr<testsupport::ScreenCamera> camera;
};

TEST_F(RankListPanelTest, TheWorldTabThenTheCountryTab) {
    RankingEntry* lobby = RankingEntry::Current();
    ASSERT_NE(lobby, nullptr);
    lobby->Open_RankList();
    ui::StepSeconds(0.5f);
    ASSERT_NE(lobby->RankListPanel(), nullptr);
    EXPECT_TRUE(lobby->rankliston);
    EXPECT_TRUE(lobby->RankListPanel()->WorldTabOn());
    EXPECT_EQ(LabelText("inner_Background/Panel_Stage/Grid/0/NickNameBG_Input/name"), "[a9713a]Mira");
    EXPECT_EQ(LabelText("inner_Background/Panel_Stage/Grid/0/NickNameBG_Input/rank"), "[734b31]1");
    EXPECT_EQ(LabelText("NickNameBG_Input/rank"), "[b89d5c]57");
    EXPECT_EQ(LabelText("NickNameBG_Input/name"), "[b89d5c]Tester");
    EXPECT_FALSE(Shown("NickNameBG_Input/cover"));
    EXPECT_FALSE(Shown("inner_Background/Panel_Stage2"));
    // The cover marks the tab that is not chosen, so exactly one of the two is shown; both swap
    // after the click below.
    EXPECT_FALSE(Shown("tap/btn_global/on/cover"));
    EXPECT_TRUE(Shown("tap/btn_region/on/cover"));
    camera->Shoot("Panel_RankList-world");

    ASSERT_TRUE(ui::Click(CardPath("tap/btn_region")));
    ui::StepFrames(2);
    EXPECT_FALSE(lobby->RankListPanel()->WorldTabOn());
    EXPECT_FALSE(Shown("inner_Background/Panel_Stage"));
    EXPECT_EQ(LabelText("inner_Background/Panel_Stage2/Grid/0/NickNameBG_Input/name"), "[a9713a]Oskar_kr");
    // Grid numbers start at 0, so this is the sixth row, one past the five held. It stays in place
    // and shows "-".
    EXPECT_EQ(LabelText("inner_Background/Panel_Stage2/Grid/5/NickNameBG_Input/name"), "[a9713a]-");
    EXPECT_EQ(LabelText("NickNameBG_Input/rank"), "[b89d5c]-");
    EXPECT_EQ(LabelText("NickNameBG_Input/stage_value"), "-");
    EXPECT_TRUE(Shown("NickNameBG_Input/cover"));
    EXPECT_TRUE(Shown("tap/btn_global/on/cover"));
    EXPECT_FALSE(Shown("tap/btn_region/on/cover"));
    camera->Shoot("Panel_RankList-country");

    // The cross closes it; the next opening is the same panel, back on the world tab.
    UIRankListPanel* first = lobby->RankListPanel();
    ASSERT_TRUE(ui::Click(CardPath("Button_close")));
    ui::StepFrames(2);
    EXPECT_FALSE(lobby->rankliston);
    EXPECT_FALSE(first->IsOpened());
    // The country tab was on when the panel closed, so finding the world tab on again shows that
    // opening resets it.
    lobby->Open_RankList();
    ui::StepFrames(2);
    // The same pointer means that closing only hides the panel; it is neither destroyed nor built
    // twice.
    EXPECT_EQ(lobby->RankListPanel(), first);
    EXPECT_TRUE(first->WorldTabOn());
    EXPECT_TRUE(Shown("inner_Background/Panel_Stage"));
}

TEST_F(RankListPanelTest, RowsMovedOnShowTheRanksFurtherDown) {
    RankingEntry::Current()->Open_RankList();
    ui::StepSeconds(0.5f);
    // The object is used without a null check, so the list must be open by now.
    auto* view = OnCard("inner_Background/Panel_Stage")->GetComponent<ui::ScrollView>();
    ASSERT_NE(view, nullptr);
    view->MoveRelative({0.0f, 600.0f, 0.0f});  // six rows on: ranks 7 to 13 in view
    ui::StepFrames(1);
    std::set<std::string> ranks;
    // Rows are reused as the list moves, so a row's number no longer tells its rank. The texts of
    // all nine are gathered in a set, which also merges several "-" rows into one entry.
    for (int row = 0; row < 9; ++row) {
        ranks.insert(LabelText("inner_Background/Panel_Stage/Grid/" + std::to_string(row) + "/NickNameBG_Input/rank"));
    }
    std::string seen;
    for (const std::string& rank : ranks) seen += rank + " ";
    EXPECT_TRUE(ranks.count("[b89d5c]12") == 1) << "the twelfth of the world came into view: " << seen;
    EXPECT_TRUE(ranks.count("[b89d5c]-") == 1) << "ranks past the last held show \"-\"";
}

TEST_F(RankListPanelTest, TheExchangesReachTheLobbysListAndOnlyLogTheResultScreens) {
    RankingScreenPanels screens;
    Account& account = *Account::Instance();
    screens.OpenLoading();
    // Opened twice but closed once below: openings are not counted, and a single close has to take
    // the overlay down.
    screens.OpenLoading();
    ui::StepFrames(1);
    EXPECT_TRUE(account.m_isloadpanelon);
    screens.CloseLoading();
    ui::StepSeconds(0.5f);
    EXPECT_FALSE(account.m_isloadpanelon);

    screens.OpenRankList("Title");
    ui::StepFrames(2);
    ASSERT_NE(RankingEntry::Current()->RankListPanel(), nullptr);
    EXPECT_TRUE(RankingEntry::Current()->RankListPanel()->IsOpened());

    // Changes the answer the profile already holds, which said 57. The "8" expected below can
    // therefore come only from reading that answer again.
    account.m_Receive_SendServer_RequestRankList_Data->RankDataInfo->MyRank->Rank = 8;
    screens.UpdateMyRank("Title");
    EXPECT_EQ(RankingEntry::Current()->MyRank().globalRank, "8");

    // Set up before the call, so that the line logged by it is caught. For "Game" the result is
    // this message, while "Title" above opened the lobby's list.
    logging::Capture capture;
    screens.OpenRankList("Game");
    EXPECT_TRUE(capture.Contains("the rank list of the scene \"Game\" is not built yet"));
}

}  // namespace
