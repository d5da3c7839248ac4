// Pausing the real game scene: the pause button and the app going to the background open the menu
// only when there is a game to pause, the game's time stands while it is open in every phase and
// runs again when it closes, and coming back from the background closes only the menu the app
// pause opened.

#include <functional>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/text/Localization.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/Label.h"
#include "tests/scene/StageEndFixture.h"
#include "tests/ui/ScreenCamera.h"
#include "ui/GamePausePanel.h"

namespace {

class PauseTest : public StageEndFixture {
protected:
    PauseTest() {
        world->RegisterScene("Title", [] { engine::CreateObject("TitleStandIn"); });
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
    }
    ~PauseTest() override {
        Account::Instance()->m_ad_ShowInterstitial_ison = false;
        text::SetCurrentLocalization(nullptr);
    }

    static bool FreeToAim(const Game& game) {
        return game.state == Game::State::Control && game.volley._GameFireState == GameFireType::None &&
               game.m_playstart_ani_state == 0 && !game.m_ingamestart && !game.aim.isDragging &&
               !(game.noclickobj && game.noclickobj->ActiveSelf());
    }

    // `mode` on `stage`, the start sequence over and the player free to aim.
    Game* Aiming(int mode, int stage) {
        Game* game = Playing(mode, stage);
        if (game == nullptr) return nullptr;
        if (!RunUntil([game] { return FreeToAim(*game); })) {
            ADD_FAILURE() << "not free to aim: state " << static_cast<int>(game->state);
            return nullptr;
        }
        return game;
    }

    long long NextFrame() { return static_cast<long long>(world->GetClock().FrameCount()) + 1; }

    // A volley aimed up the board, its first balls in flight.
    bool Fire(Game& game) {
        if (!RunUntil([&game] { return FreeToAim(game); })) return false;
        const long long now = NextFrame();
        world.Script().Drag(now, now + 5, {360.0f, 500.0f}, {300.0f, 700.0f});
        return RunUntil([&game] { return !game.volley.firedBalls.empty(); }, 60);
    }

    // The volley under way ends and the next turn waits for an aim.
    bool TurnPlayedOut(Game& game) {
        return RunUntil([&game] { return game.state == Game::State::Waiting; }, 1800) &&
               RunUntil([&game] { return FreeToAim(game); }, 1800);
    }

    // The app goes to the background (true) or comes back (false), through the engine.
    void AppPause(bool paused) {
        world.Script().Pause(NextFrame(), paused);
        world.RunFrames(1);
    }
    void Focus(bool hasFocus) {
        world.Script().Focus(NextFrame(), hasFocus);
        world.RunFrames(1);
    }

    // The gating table below, through the pause button or the app pause.
    void ExpectOpenings(bool fromApp);

    static GamePausePanel& MenuOf(Game& game) { return *game.gamePausePanel->GetObject()->GetComponent<GamePausePanel>(); }

    static bool Stopped() { return TimeManager::Instance()->IsPaused() && engine::Time::TimeScale() == 0.0f; }
    static bool Running() { return !TimeManager::Instance()->IsPaused() && engine::Time::TimeScale() > 0.0f; }

    text::Localization texts;
};

// Whether each opener opens the menu over each kind of moment.
enum class Opens { No, Yes, NotAsked };
struct GatingRow {
    const char* name;
    int mode;
    std::function<void(Game&)> setUp;
    Opens button;
    Opens app;
};

const std::vector<GatingRow>& GatingRows() {
    static const std::vector<GatingRow> rows{
        {"a game being played", 0, [](Game&) {}, Opens::Yes, Opens::Yes},
        {"the no-click cover up", 0, [](Game& game) { game.noclickobj->SetActive(true); }, Opens::No, Opens::Yes},
        {"no brick left in stage mode", 0, [](Game& game) { game.board.blockcount = 0; }, Opens::No, Opens::No},
        {"no brick left in classic mode", 2, [](Game& game) { game.board.blockcount = 0; }, Opens::Yes, Opens::Yes},
        {"the start's black cover up", 0, [](Game& game) { game.m_ingamestart = true; }, Opens::Yes, Opens::No},
        {"an interstitial showing", 0, [](Game&) { Account::Instance()->m_ad_ShowInterstitial_ison = true; }, Opens::Yes,
         Opens::No},
        {"already paused by another screen", 0, [](Game&) { TimeManager::Instance()->Pause(); }, Opens::NotAsked,
         Opens::No},
        {"the result screen up", 0, [](Game& game) { game.isgameClearPanelOn = true; }, Opens::NotAsked, Opens::No},
        {"the continue offer up", 0, [](Game& game) { game.isgameResultPanelOn = true; }, Opens::NotAsked, Opens::No},
        {"the shop up", 0, [](Game& game) { game.shopopen = true; }, Opens::NotAsked, Opens::No},
        {"a scene change begun", 0, [](Game& game) { game.ReleaseObj(); }, Opens::No, Opens::No},
    };
    return rows;
}

void PauseTest::ExpectOpenings(bool fromApp) {
    for (const GatingRow& row : GatingRows()) {
        const Opens expected = fromApp ? row.app : row.button;
        if (expected == Opens::NotAsked) continue;
        SCOPED_TRACE(row.name);
        Game* game = Aiming(row.mode, 1);
        ASSERT_NE(game, nullptr);
        const int pausesBefore = TimeManager::Instance()->GetPauseCount();
        row.setUp(*game);
        const int pausesSetUp = TimeManager::Instance()->GetPauseCount();
        if (fromApp) {
            AppPause(true);
        } else {
            game->OnClickPause();
        }
        EXPECT_EQ(game->gamePausePanel->IsOpen(), expected == Opens::Yes);
        EXPECT_EQ(TimeManager::Instance()->GetPauseCount(), pausesSetUp + (expected == Opens::Yes ? 1 : 0));
        if (fromApp) AppPause(false);
        game->gamePausePanel->Close();
        while (TimeManager::Instance()->GetPauseCount() > pausesBefore) TimeManager::Instance()->Resume();
        Account::Instance()->m_ad_ShowInterstitial_ison = false;
    }
}

TEST_F(PauseTest, ThePauseButtonOpensTheMenuOnlyWhenThereIsAGameToPause) { ExpectOpenings(false); }
TEST_F(PauseTest, TheAppPauseOpensTheMenuOnlyWhenThereIsAGameToPause) { ExpectOpenings(true); }

TEST_F(PauseTest, TheGameStandsStillWhilePausedInEveryPhaseAndGoesOnAfter) {
    Game* game = Aiming(0, 1);
    ASSERT_NE(game, nullptr);

    // Aiming: nothing moves, and the draw order stays as it is for aiming.
    ASSERT_TRUE(ui::Click("UI Root/Panel_Game/Anchor_Center/Tops/TopsAni/Button_Pause"));
    EXPECT_TRUE(MenuOf(*game).IsOpen());
    EXPECT_TRUE(Stopped());
    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/Group_Content/Sprite_Background/Button_Resume"));
    EXPECT_FALSE(MenuOf(*game).IsOpen());
    EXPECT_TRUE(Running());
    EXPECT_FALSE(game->m_objbottom_panel->OverridesSorting());

    // In flight: the balls hold their places, and the in-game panels draw on top again after.
    ASSERT_TRUE(Fire(*game));
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Waiting && !game->volley.firedBalls.empty(); }, 900));
    game->OnClickPause();
    ASSERT_TRUE(Stopped());
    const engine::Vec3 held = game->volley.firedBalls.front()->GetObject()->LocalPosition();
    world.RunFrames(60);
    EXPECT_EQ(game->volley.firedBalls.front()->GetObject()->LocalPosition(), held);
    EXPECT_EQ(game->state, Game::State::Waiting);
    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/Group_Content/Sprite_Background/Button_Resume"));
    EXPECT_TRUE(Running());
    EXPECT_TRUE(game->m_objbottom_panel->OverridesSorting());

    // The lines moving in: the Ready phase waits for the menu.
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Ready; }, 1200));
    AppPause(true);
    ASSERT_TRUE(Stopped());
    world.RunFrames(120);
    EXPECT_EQ(game->state, Game::State::Ready);
    AppPause(false);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(RunUntil([game] { return game->state == Game::State::Control; }, 600));

    // The game lost: the continue offer comes once the menu has closed.
    game->ChangeState(Game::State::GameOver);
    AppPause(true);
    ASSERT_TRUE(Stopped());
    world.RunFrames(120);
    EXPECT_EQ(game->state, Game::State::GameOver);
    AppPause(false);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(RunUntil([game] { return game->isgameResultPanelOn; }, 600));
}

TEST_F(PauseTest, BackFromTheBackgroundAVolleyFliesOnToItsEnd) {
    Game* game = Aiming(0, 1);
    ASSERT_NE(game, nullptr);
    const int balls = game->basicBallCount;
    ASSERT_TRUE(Fire(*game));
    world.RunFrames(10);
    const size_t flying = game->volley.firedBalls.size();

    AppPause(true);
    Focus(false);  // minimising also takes the focus: one menu, one pause
    EXPECT_TRUE(MenuOf(*game).IsOpen());
    EXPECT_EQ(TimeManager::Instance()->GetPauseCount(), 1);
    world.RunFrames(60);
    EXPECT_EQ(game->volley.firedBalls.size(), flying);

    AppPause(false);
    Focus(true);
    EXPECT_FALSE(MenuOf(*game).IsOpen());
    EXPECT_TRUE(Running());
    ASSERT_TRUE(TurnPlayedOut(*game));
    EXPECT_GE(game->basicBallCount, balls);
    EXPECT_TRUE(game->volley.firedBalls.empty());

    // Focus alone does the same.
    ASSERT_TRUE(Fire(*game));
    Focus(false);
    EXPECT_TRUE(Stopped());
    Focus(true);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(TurnPlayedOut(*game));
}

TEST_F(PauseTest, AMenuThePlayerOpenedStaysOpenAcrossTheBackground) {
    Game* game = Aiming(0, 1);
    ASSERT_NE(game, nullptr);
    game->OnClickPause();
    AppPause(true);
    AppPause(false);
    EXPECT_TRUE(MenuOf(*game).IsOpen());
    EXPECT_TRUE(Stopped());

    // A menu the app pause opened and the player closed himself is his again when he reopens it.
    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/Group_Content/Sprite_Background/Button_Resume"));
    AppPause(true);
    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/Group_Content/Sprite_Background/Button_Resume"));
    game->OnClickPause();
    AppPause(false);
    EXPECT_TRUE(MenuOf(*game).IsOpen());
    MenuOf(*game).Close();
    EXPECT_TRUE(Running());
}

TEST_F(PauseTest, AMenuGoneWithItsSceneLeavesTheTimeRunning) {
    Game* game = Aiming(0, 1);
    ASSERT_NE(game, nullptr);
    game->OnClickPause();
    ASSERT_TRUE(Stopped());
    world.LoadScene("Title", [] { engine::CreateObject("TitleStandIn"); });
    world.RunFrames(2);
    EXPECT_EQ(TimeManager::Instance()->GetPauseCount(), 0);
    EXPECT_TRUE(Running());
}

TEST_F(PauseTest, TheMenuShowsTheStageAndItsThreeChoicesOverTheGame) {
    Account::Instance()->score_label_stage_key = "Stage";
    Game* game = Aiming(0, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(ui::Click("UI Root/Panel_Game/Anchor_Center/Tops/TopsAni/Button_Pause"));
    world.RunFrames(30);
    engine::Object& card = *game->gamePausePanel->GetObject()->Find("Group_Content/Sprite_Background");
    EXPECT_EQ(card.Find("Header/Label")->GetComponent<ui::Label>()->Text(), "Paused");
    EXPECT_EQ(card.Find("Label_stage")->GetComponent<ui::Label>()->Text(), "Stage 1");
    for (const char* button : {"Button_Resume", "Button_Restart", "Button_Home"}) {
        EXPECT_TRUE(card.Find(button)->ActiveInHierarchy()) << button;
    }
    testsupport::ScreenCamera camera;
    if (camera.Ready()) camera.Shoot("Panel_GamePause");

    // Outside stage mode there is no stage to name.
    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/Group_Content/Sprite_Background/Button_Resume"));
    game = Aiming(2, 1);
    ASSERT_NE(game, nullptr);
    game->OnClickPause();
    EXPECT_EQ(game->gamePausePanel->GetObject()->Find("Group_Content/Sprite_Background/Label_stage")->GetComponent<ui::Label>()->Text(),
              "");
    game->gamePausePanel->Close();
}

}  // namespace
