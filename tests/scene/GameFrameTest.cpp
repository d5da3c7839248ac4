/*
 * Plays the real game scene frame by frame and checks what a frame step does to the opening, the
 * timers, the back key, the volley, the speed-up, the item bar and a released game. A test starts
 * a stage through the fixture, waits for a known state where it needs one, then writes game fields
 * directly to set up its case and steps frames or presses a key. The results are read from the
 * same public fields and from scene objects. Account and TimeManager are reached through shared
 * instances, so the table tests put back what one row could leave to the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "board/effects/NonVisualEffect.h"
#include "board/pieces/WallLayer.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Time.h"
#include "platform/ui/TestApi.h"
#include "services/ads/AdMgr.h"
#include "services/ads/FakeAdsSdk.h"
#include "tests/scene/GameSceneFixture.h"
#include "ui/GameClearPanel.h"
#include "ui/GamePausePanel.h"

namespace {

// The Begin() here hides the base class's version with arguments, so these tests start stage mode
// without repeating them.
class GameFrameTest : public GameSceneFixture {
protected:
    // Stage 1 from the packed stage files, so that the Ready phase has a board to play.
    Game* Begin() { return GameSceneFixture::Begin(0, 1); }
};

TEST_F(GameFrameTest, AGameStartLiftsTheCoverAndRunsThePlayStartOnce) {
    Game* game = Begin();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isstart);

    // The opening is followed in three waits: the start flag falls, the animation state rises
    // above 0, then it returns to 0. The middle wait matters, because a wait for 0 alone could
    // also be met before the animation has begun.
    ASSERT_TRUE(RunUntil([game] { return !game->isstart; }));
    // Clicks stay blocked between the end of the start timer and the end of the animation; the
    // blocker goes off only at the third stage.
    EXPECT_TRUE(game->noclickobj->ActiveSelf());
    EXPECT_TRUE(game->m_viewvideo_end);

    ASSERT_TRUE(RunUntil([game] { return game->m_playstart_ani_state > 0; }));
    EXPECT_FALSE(game->m_screen->ActiveSelf());
    EXPECT_FALSE(game->m_ingamestart);
    EXPECT_FALSE(game->m_viewvideo_end);
    EXPECT_TRUE(game->m_screen_ta->IsEnabled());

    ASSERT_TRUE(RunUntil([game] { return game->m_playstart_ani_state == 0; }));
    EXPECT_FALSE(game->noclickobj->ActiveSelf());
    EXPECT_EQ(game->board.WallsContainer->Layer(), WallLayer::kLayer);
    EXPECT_EQ(game->board.WallsContainer->Child(0)->Layer(), WallLayer::kLayer);
    // One effect is registered for the turn and its handle still points at a live object. The same
    // count is checked again after 30 more frames, which would show a second run of the opening.
    ASSERT_EQ(game->board.m_thisturn_useeffect2.size(), 1u);
    EXPECT_NE(game->board.m_thisturn_useeffect2.front().Get(), nullptr);
    EXPECT_EQ(game->m_startball, game->basicBallCount);
    EXPECT_EQ(game->state, Game::State::Control);

    // Nothing of it comes back.
    world.RunFrames(30);
    EXPECT_EQ(game->m_playstart_ani_state, 0);
    EXPECT_EQ(game->board.m_thisturn_useeffect2.size(), 1u);
}

TEST_F(GameFrameTest, APausedGameKeepsItsTimersStill) {
    Game* game = Begin();
    ASSERT_NE(game, nullptr);
    world.SetTimeScale(0.0f);
    // Arms the speed-up timer, so that acceltime staying at 0 is due to the stopped clock and not
    // to an idle timer.
    game->volley.isaccel = true;
    const float started = game->starttime;
    world.RunFrames(120);
    EXPECT_TRUE(game->isstart);
    EXPECT_EQ(game->starttime, started);
    EXPECT_EQ(game->volley.acceltime, 0.0f);
    // The stage-end machines still step (this step opens the continue offer and ends the machine).
    game->m_process_gameover_state = 11;
    game->isgameover_playing = true;
    // A single frame at time scale 0 is enough, so this step must not depend on scaled time
    // passing.
    world.RunFrames(1);
    EXPECT_FALSE(game->isgameover_playing);
}

TEST_F(GameFrameTest, TheBackKeyClosesOnlyWhatIsOnTop) {
    struct Row {
        const char* what;
        std::function<void(Game&, GameSceneFixture&)> setUp;
        bool pauseOpen;      // the pause panel is open afterwards
        bool clearFlag;      // isgameClearPanelOn afterwards
        // Read from starttime, which is set to 0 before the key press and grows only if the step
        // got as far as the start timer.
        int stepRan;         // the rest of the frame step ran (1), was skipped (0), not looked at (-1)
    };
    // Builds a result screen and ties it to the game as a finished stage would: the screen
    // reference, the flag and the GameClear state are all set. Step 4 is the one at which the back
    // key may close it; otherwise the screen stays at the step Open left it in.
    auto withScreen = [](bool atLastStep, bool shopOpen) {
        return [atLastStep, shopOpen](Game& game, GameSceneFixture&) {
            GameClearPanel* screen = GameClearPanel::Create(*engine::CreateObject("UI Root"));
            screen->Open(0, 0, false, PlayMode::Stage, 0, 3, 0, 0, 0);
            if (atLastStep) screen->clearopen_step = 4;
            screen->shopopen = shopOpen;
            game.gameClearPanel = screen->Screen();
            game.isgameClearPanelOn = true;
            game.ChangeState(Game::State::GameClear);
        };
    };
    // Opens the pause through the game's own handler, then lets the row put something on top of
    // the panel before the key is pressed.
    auto paused = [](std::function<void(GamePausePanel&)> inner) {
        return [inner](Game& game, GameSceneFixture&) {
            game.OnClickPause();
            inner(*game.gamePausePanel->GetObject()->GetComponent<GamePausePanel>());
        };
    };
    const std::vector<Row> rows{
        {"plain game: the pause opens", [](Game&, GameSceneFixture&) {}, true, false, 1},
        {"no brick left in stage mode: nothing, step skipped", [](Game& game, GameSceneFixture&) { game.board.blockcount = 0; },
         false, false, 0},
        {"no brick left in classic mode: the pause opens",
         [](Game& game, GameSceneFixture&) {
             // The same brickless board as in the row before, but in classic mode it does not
             // block the pause.
             game.board.blockcount = 0;
             game._gamemode = PlayMode::Classic;
         },
         true, false, -1},
        {"loading overlay: step skipped",
         [](Game&, GameSceneFixture&) { Account::Instance()->m_isloadpanelon = true; }, false, false, 0},
        {"aim dragged: step skipped", [](Game& game, GameSceneFixture&) { game.aim.isDragging = true; }, false, false, 0},
        {"interstitial showing: nothing", [](Game&, GameSceneFixture&) { Account::Instance()->m_ad_ShowInterstitial_ison = true; },
         false, false, 1},
        {"result flag before the screen exists: nothing closes",
         [](Game& game, GameSceneFixture&) {
             game.isgameClearPanelOn = true;
             game.ChangeState(Game::State::GameClear);
         },
         false, true, 1},
        {"result screen at its last step: it closes", withScreen(true, false), false, false, 1},
        {"result screen still opening: it stays", withScreen(false, false), false, true, 1},
        {"result screen with its shop open: only the shop closes", withScreen(true, true), false, true, 1},
        {"pause with help open: only the help closes", paused([](GamePausePanel& panel) { panel.ishelppanel_on = true; }), true,
         false, -1},
        {"pause with a confirmation up: only it closes",
         paused([](GamePausePanel& panel) { panel.m_smallpopup_on = true; }), true, false, -1},
        {"pause alone: it closes", paused([](GamePausePanel&) {}), false, false, -1},
        {"after the release for a scene change: no pause", [](Game& game, GameSceneFixture&) { game.ReleaseObj(); },
         false, false, 0},
    };
    for (const Row& row : rows) {
        Game* game = Begin();
        ASSERT_NE(game, nullptr) << row.what;
        // Two rows raise these flags on the shared account, so they are lowered before each row's
        // own setup.
        Account::Instance()->m_isloadpanelon = false;
        Account::Instance()->m_ad_ShowInterstitial_ison = false;
        // A board with bricks is the default, since 0 in stage mode makes the key do nothing. It
        // has to come before setUp, because two rows set the count to 0 themselves.
        game->board.blockcount = 3;
        row.setUp(*game, *this);
        game->isstart = true;
        game->starttime = 0.0f;

        // The press also runs the frame that handles it: no other frame is stepped before the
        // checks below.
        ui::PressBack();

        EXPECT_EQ(game->gamePausePanel->IsOpen(), row.pauseOpen) << row.what;
        // Panel and clock must agree: an open pause has stopped time, and a closed one has let it
        // go again.
        EXPECT_EQ(TimeManager::Instance()->IsPaused(), row.pauseOpen) << row.what;
        EXPECT_EQ(game->isgameClearPanelOn, row.clearFlag) << row.what;
        if (row.stepRan >= 0) {
            EXPECT_EQ(game->starttime > 0.0f, row.stepRan == 1) << row.what;
        }
        // A pause left open is closed here, so that its stopped clock does not reach the next
        // row's game.
        if (game->gamePausePanel->IsOpen()) game->gamePausePanel->Close();
    }
    // The help and the confirmation each took one press; the panel itself is still there to close.
    Game* game = Begin();
    game->board.blockcount = 3;
    game->OnClickPause();
    auto& pausePanel = *game->gamePausePanel->GetObject()->GetComponent<GamePausePanel>();
    pausePanel.ishelppanel_on = true;
    ui::PressBack();
    EXPECT_FALSE(pausePanel.ishelppanel_on);
    ui::PressBack();
    EXPECT_FALSE(game->gamePausePanel->IsOpen());
    EXPECT_FALSE(TimeManager::Instance()->IsPaused());
}

TEST_F(GameFrameTest, AVolleyLaunchesEveryBallObjectAndHandsOverToWaiting) {
    struct Row {
        int balls;
        // The number of balls up to 100, and 100 beyond that: 3 balls give 3 objects, 150 balls
        // give 100.
        int ballObjects;   // firecount_1: at most 100
        bool endsAtOnce;   // the Ready branch launches the only ball object and ends the volley
    };
    const std::vector<Row> rows{{1, 1, true}, {3, 3, false}, {150, 100, false}};
    for (const Row& row : rows) {
        Game* game = Begin();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control && game->m_playstart_ani_state == 0; }));
        // The count is set before the Ready state, as the next frame sizes the volley from it.
        // Writing the state directly starts a volley without an aim.
        game->basicBallCount = row.balls;
        game->volley._GameFireState = GameFireType::Ready;

        world.RunFrames(1);
        EXPECT_EQ(game->volley.firecount_1, row.ballObjects) << row.balls;
        // The Ready frame already launches the first ball object. With one ball that is the whole
        // volley, so the state goes straight to End; with 3 or 150 it goes to Fire and later
        // frames launch the rest.
        EXPECT_EQ(game->volley.fireballcount_1, 1) << row.balls;
        EXPECT_EQ(game->volley._GameFireState, row.endsAtOnce ? GameFireType::End : GameFireType::Fire) << row.balls;

        ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Waiting; })) << row.balls;
        // Two counters differ once the objects are capped: for 150 balls, fireballcount_1 ends at
        // 100 launched objects while fireballcounttype ends at all 150 balls.
        EXPECT_EQ(game->volley.fireballcount_1, row.ballObjects) << row.balls;
        EXPECT_EQ(game->volley.fireballcounttype, row.balls) << row.balls;
        EXPECT_EQ(game->volley._GameFireState, GameFireType::None) << row.balls;
        // The end of the launch arms the speed-up timer that the next test examines alone.
        EXPECT_TRUE(game->volley.isaccel) << row.balls;

        // The landed balls go back to their pool after 0.2 s, and the gathering ends the turn.
        ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control; })) << row.balls;
        EXPECT_TRUE(game->volley.firedBalls.empty()) << row.balls;
        EXPECT_TRUE(game->volley.removedBalls.empty()) << row.balls;
    }
}

TEST_F(GameFrameTest, TheAutomaticSpeedUpStartsOnceTheVolleyHasEnded) {
    Game* game = Begin();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(RunUntil([game] {
        return game->state == Game::State::Control && game->m_playstart_ani_state == 0 && !game->m_viewvideo_end;
    }));
    // Arms the timer by hand from 0, as the end of a volley does. Nothing may show after 30
    // frames, and the wait that follows is bounded, so a speed-up that comes too early or too late
    // fails.
    game->volley.isaccel = true;
    game->volley.acceltime = 0.0f;
    world.RunFrames(30);
    EXPECT_FALSE(game->volley.acceliconobj->ActiveSelf());
    ASSERT_TRUE(RunUntil([game] { return !game->volley.isaccel; }, 60));
    // When the timer fires it clears isaccel, so it does not fire again by itself, and turns on
    // the icon, the flag and the faster time scale together.
    EXPECT_TRUE(game->volley.acceliconobj->ActiveSelf());
    EXPECT_TRUE(game->volley.isballaccelon);
    EXPECT_EQ(engine::Time::TimeScale(), TimeManager::kFastForwardScale);
    EXPECT_TRUE(game->volley.acceliconobj_alpha->IsPlaying("accelicon"));
}

TEST_F(GameFrameTest, TheItemBarOffersTheRewardedPlusBallsOnlyWhenAVideoIsReady) {
    struct Row {
        bool videoReady;
        int startPhase;
        bool plusUsed;
        bool rewardedShown;
        const char* price;
    };
    // The offer needs a ready video, unused plus balls and a start phase below 2. The price
    // follows the phase: 100 at 0 and 200 at 1. The last three rows vary the phase 1 case by use
    // and by phase.
    const std::vector<Row> rows{
        {false, 0, false, false, ""}, {true, 0, false, true, "100"}, {true, 1, false, true, "200"},
        {true, 1, true, false, ""},   {true, 2, false, false, ""},
    };
    for (const Row& row : rows) {
        Game* game = Begin();
        ASSERT_NE(game, nullptr);
        FakeAdsSdk ads;
        if (row.videoReady) {
            // The load is requested first, because the fake SDK can then complete it as a real one
            // would.
            AdMgr::Instance()->ReLoadRewardAD();
            ads.CompleteLoad(FakeAdsSdk::Kind::Rewarded);
        }
        // As if the video had been ready at the game start, which decides it once per stage.
        game->m_thisstage_adload = row.videoReady;
        Account::Instance()->select_stagenum = 90;
        game->start_plusballcount = row.startPhase;
        game->isballplus = row.plusUsed;
        // Asks for one refresh of the item bar. The next frame does it and lowers the flag, so the
        // conditions above must be in place before that frame.
        game->m_thisstage_adload_buyball = true;
        world.RunFrames(1);
        const std::string what = std::to_string(row.videoReady) + "/" + std::to_string(row.startPhase);
        EXPECT_FALSE(game->m_thisstage_adload_buyball) << what;
        EXPECT_EQ(game->ballplus_ad->ActiveSelf(), row.rewardedShown) << what;
        // The rewarded button and the ordinary one exclude each other, and the cover goes with the
        // ordinary one.
        EXPECT_EQ(game->ballplusbtn->GetObject()->ActiveSelf(), !row.rewardedShown) << what;
        EXPECT_EQ(game->ballplus_ani_cover->ActiveSelf(), !row.rewardedShown) << what;
        // The price is compared only where the offer is shown; the empty text in the other rows is
        // not an expectation.
        if (row.rewardedShown) {
            EXPECT_EQ(game->linedestroy_carat_label->Text(), row.price) << what;
        }
    }
}

TEST_F(GameFrameTest, AfterTheReleaseTheFrameStepDoesNoPlayWork) {
    Game* game = Begin();
    ASSERT_NE(game, nullptr);
    game->ReleaseObj();
    // Start timer and volley are both armed after the release, so either would visibly move within
    // the five frames if the step still did play work.
    game->isstart = true;
    game->starttime = 0.0f;
    game->volley._GameFireState = GameFireType::Ready;
    game->basicBallCount = 3;
    game->isgameover_playing = true;
    world.RunFrames(5);
    EXPECT_EQ(game->starttime, 0.0f);
    EXPECT_EQ(game->volley._GameFireState, GameFireType::Ready);
    EXPECT_TRUE(game->volley.firedBalls.empty());
    // With bricks on the board, an empty stage cannot be the reason the pause stays shut. Neither
    // the pause button's handler nor the app being paused may open it now.
    game->board.blockcount = 3;
    game->OnClickPause();
    game->OnAppPause(true);
    EXPECT_FALSE(game->gamePausePanel->IsOpen());
}

}  // namespace
