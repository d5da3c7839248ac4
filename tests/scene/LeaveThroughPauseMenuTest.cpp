// Leaving a stage through the pause menu, tapped as the player taps it: the board goes back, the
// black cover comes up, the choice is logged, the stage's kept copy is dropped, a booster cut short
// is charged once, and on the way home a due ranking refresh is asked for and waited on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "core/time/TimeManager.h"
#include "platform/device/DesktopDevice.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/TestApi.h"
#include "play/screens/PauseScreen.h"
#include "services/ranking/Client.h"
#include "tests/scene/StageEndFixture.h"
#include "tests/services/ranking/ScriptedSocket.h"

namespace {

class OnlineDevice : public device::DesktopDevice {
public:
    bool IsInternetReachable() const override { return true; }
};

class LeaveThroughPauseMenuTest : public StageEndFixture {
protected:
    LeaveThroughPauseMenuTest() {
        world->RegisterScene("Title", [] { engine::CreateObject("TitleStandIn"); });
        // A ranking server that never answers: a request stays under way as long as the test says.
        Client::UseTransportSetup(Client::TransportSetup{
            [this] { return std::make_unique<ranking::testing::ScriptedSocket>(network); }, [] { return std::int64_t{0}; },
            std::nullopt});
        device::SetCurrent(&device);
        Account* account = Account::Instance();
        account->RankingNickname.clear();
        account->isSendRankingList = false;
    }
    ~LeaveThroughPauseMenuTest() override {
        device::SetCurrent(nullptr);
        Client::UseTransportSetup(std::nullopt);
    }

    // The menu opened with the pause button, the start sequence over.
    Game* Paused(int mode, int stage) {
        Game* game = Playing(mode, stage);
        if (game == nullptr) return nullptr;
        const bool free = RunUntil([game] {
            return game->state == Game::State::Control && game->m_playstart_ani_state == 0 &&
                   !(game->noclickobj && game->noclickobj->ActiveSelf());
        });
        if (!free || !ui::Click("UI Root/Panel_Game/Anchor_Center/Tops/TopsAni/Button_Pause")) return nullptr;
        analytics.calls.clear();
        return game;
    }

    // The menu's `button`, then OK on its confirmation once that takes touches.
    bool LeaveBy(const std::string& button) {
        if (!ui::Click(kMenuCard + button)) return false;
        world.RunFrames(40);
        return ui::Click("UI Root/Panel_GamePause/Panel_exit/Group_Content/Sprite_Background/Button_ok");
    }
    static constexpr const char* kMenuCard = "UI Root/Panel_GamePause/Group_Content/Sprite_Background/";

    bool Reached(const char* scene, int limit = 120) {
        return RunUntil(
            [scene] {
                return engine::Scenes::ActiveSceneName() == scene &&
                       (Game::instance.Get() == nullptr || !Game::instance->sceneReleased);
            },
            limit);
    }

    ranking::testing::Network network;
    OnlineDevice device;
};

TEST_F(LeaveThroughPauseMenuTest, RestartAndHomeLogTheirChoiceDropTheKeptStageAndLoadTheirScene) {
    struct Row {
        const char* name;
        int mode;
        const char* button;
        std::vector<std::string> events;
        const char* scene;
        bool keptAfter;
    };
    const std::vector<Row> rows{
        {"restart a stage", 0, "Button_Restart", {"stage_start_stop StageID_=0003"}, "Game", false},
        {"home from a stage", 0, "Button_Home", {"stage_cancel_stop StageID_=0003"}, "Title", false},
        {"restart the hundred balls", 1, "Button_Restart", {"ball_100_start_stop"}, "Game", true},
        {"home from the hundred balls", 1, "Button_Home", {"ball_100_cancel_stop"}, "Title", true},
        {"restart classic", 2, "Button_Restart", {"classic_start_stop"}, "Game", true},
        {"home from classic", 2, "Button_Home", {"classic_cancel_stop"}, "Title", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game* game = Paused(row.mode, row.mode == 0 ? 3 : 1);
        ASSERT_NE(game, nullptr);
        game->current_stage = 3;
        // A stage kept from an earlier game, as the lobby would offer it.
        Account* account = Account::Instance();
        account->m_loadstage_success = true;
        account->m_loadstage_data = std::make_shared<Save_Stage>();
        ASSERT_TRUE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, std::make_shared<Save_Stage>().get()));

        // Counted from nothing each time: no interstitial comes between.
        account->m_adcount_new_mode = 0;
        const engine::Ref<PauseScreen> menu = game->gamePausePanel;
        ASSERT_TRUE(LeaveBy(row.button));
        EXPECT_TRUE(game->sceneReleased);
        EXPECT_EQ(game->board.brickContainer->ChildCount(), 0);
        EXPECT_TRUE(game->m_screen->ActiveSelf());
        ASSERT_TRUE(Reached(row.scene));
        // The menu stays up behind the black cover until its scene goes; then it is closed and the
        // time runs again.
        EXPECT_FALSE(menu && menu->IsOpen());
        EXPECT_FALSE(TimeManager::Instance()->IsPaused());
        EXPECT_EQ(Events(), row.events);
        EXPECT_EQ(account->m_loadstage_success, row.keptAfter);
        EXPECT_EQ(Board::Load_Stage().has_value(), row.keptAfter);
        account->m_loadstage_success = false;
        account->m_loadstage_data.reset();
        Board::Save_Stage_Clean();
    }
}

TEST_F(LeaveThroughPauseMenuTest, ABoosterCutShortIsChargedOnceAndOneThatPaidIsNotChargedAgain) {
    for (const char* button : {"Button_Restart", "Button_Home"}) {
        SCOPED_TRACE(button);
        Game* game = Paused(0, 3);
        ASSERT_NE(game, nullptr);
        Account* account = Account::Instance();
        account->m_mythunderballcount = 3;
        account->m_myplusballcount = 3;
        account->m_myqelvo = 500;
        // The thunder was pressed and cut short; the plus balls had already paid.
        game->charges.Mark(Booster::Thunder, {true, 0});
        game->charges.Mark(Booster::PlusBalls, {true, 0});
        ASSERT_TRUE(game->charges.Pay(Booster::PlusBalls));
        EXPECT_EQ(account->m_myplusballcount, 2);

        ASSERT_TRUE(LeaveBy(button));
        ASSERT_TRUE(Reached(std::string(button) == "Button_Home" ? "Title" : "Game"));
        EXPECT_EQ(account->m_mythunderballcount, 2);
        EXPECT_EQ(account->m_myplusballcount, 2);
        EXPECT_EQ(account->m_myqelvo, 500);
        EXPECT_EQ(StoredProfile().itemCounts, 2);
        EXPECT_EQ(StoredProfile().ballCounts, 2);
    }
}

TEST_F(LeaveThroughPauseMenuTest, HomeWaitsForADueRankingRefreshAndNotForOneThatIsNotDue) {
    struct Row {
        const char* name;
        const char* nickname;
        bool lobbyRequestUnderWay;
        bool asked;
        bool waits;
    };
    const std::vector<Row> rows{
        // The due request is never answered here: it comes last, so that its failure, which ends
        // every request, cannot end the lobby's first.
        {"not due, but the lobby's request is still under way", "", true, false, true},
        {"not due: no nickname", "", false, false, false},
        {"due", "Mira", false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game* game = Paused(0, 3);
        ASSERT_NE(game, nullptr);
        Account* account = Account::Instance();
        account->RankingNickname = row.nickname;
        account->m_Receive_SendServer_RequestRankList_Data.reset();
        account->isSendRankingList = row.lobbyRequestUnderWay;
        network.opened = 0;

        ASSERT_TRUE(LeaveBy("Button_Home"));
        if (row.waits) {
            world.RunFrames(60);
            EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Game");
            EXPECT_TRUE(account->isSendRankingList);
            EXPECT_TRUE(Events().empty()) << "logged before the wait ended";
            // The ranking manager ends the request.
            account->isSendRankingList = false;
        }
        ASSERT_TRUE(Reached("Title"));
        EXPECT_EQ(network.opened > 0, row.asked);
        EXPECT_EQ(Events(), std::vector<std::string>{"stage_cancel_stop StageID_=0003"});
        account->isSendRankingList = false;
    }
}

}  // namespace
