// The bottom of the game screen as the player sees it: the item bar comes back when a turn ends,
// set up for the coming turn, and the ball-count badge stands beside the launcher ball, on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "ball/Ball.h"
#include "ball/Character.h"
#include "board/pools/GameUnitFactory.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Sprite.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

// Plays or stages turns on the real scene and then reads the two bottom bars and the badge. One
// group of tests drives the pointer through whole turns or a collect, another drops a hand-made
// ball at a chosen place, and the last starts the swap routine directly on bars set as they are in
// flight. Positions are compared as left and right edges in board units, whatever the widget's own
// scale or parent. The swap runs over several frames, so the tests wait for its flag to fall or
// let frames pass before they look at the result.
struct Span {
    float left, right;
};

class BottomBarTest : public AimSceneFixture {
  protected:
    // The horizontal extent of a widget's picture in board units (the board stands at the screen's
    // centre: the screen is -360 .. 360).
    static Span SpanOf(const Game& game, const ui::Widget& widget) {
        // Starts inside out, so the first corner sets both edges and the others can only widen
        // them. Corners at -40 and 25, for example, end as left -40 and right 25.
        Span span{1e9f, -1e9f};
        for (const engine::Vec2 corner : widget.WorldCorners()) {
            const float x = game.board.board->InverseTransformPoint({corner.x, corner.y, 0.0f}).x;
            span.left = std::min(span.left, x);
            span.right = std::max(span.right, x);
        }
        return span;
    }

    // The one badge shown sits beside the ball, clear of it, and wholly on screen.
    static void ExpectBadgeBeside(const Game& game, const Ball& launcher, const char* when, float x) {
        const bool right = game.ballCountObj_R->ActiveInHierarchy();
        // Two booleans that differ mean one badge is shown, so both shown and both hidden fail
        // alike. A failed assert here leaves only this helper; the calling test goes on.
        ASSERT_NE(right, game.ballCountObj_L->ActiveInHierarchy())
            << when << " " << x << ": exactly one badge";
        const engine::Object* badge = right ? game.ballCountObj_R.Get() : game.ballCountObj_L.Get();
        const Span picture = SpanOf(game, *badge->Find("bg")->GetComponent<ui::Sprite>());
        ASSERT_NE(launcher.m_sprite.Get(), nullptr) << when << " " << x;
        const Span ball = SpanOf(game, *launcher.m_sprite.Get());
        // Touching edges count as clear: with the ball at -20 .. 20, a badge starting at 20 passes
        // and one starting at 19 overlaps it, unless it ends at or before -20.
        EXPECT_TRUE(picture.left >= ball.right || picture.right <= ball.left)
            << when << " " << x << ": badge " << picture.left << ".." << picture.right << ", ball "
            << ball.left << ".." << ball.right;
        EXPECT_GE(picture.left, -360.0f) << when << " " << x;
        EXPECT_LE(picture.right, 360.0f) << when << " " << x;
        const ui::Label* count = right ? game.ballCountText_R.Get() : game.ballCountText_L.Get();
        const Span text = SpanOf(game, *count);
        // Only the middle of the text has to lie on the picture, so a long count may reach past
        // the badge's edges without failing.
        const float middle = (text.left + text.right) / 2.0f;
        EXPECT_TRUE(picture.left < middle && middle < picture.right)
            << when << " " << x << ": the count lies on its badge";
    }

    static void ExpectItemBarUp(const Game& game, int turn) {
        EXPECT_TRUE(game.btngroup1->ActiveSelf()) << "turn " << turn;
        EXPECT_FALSE(game.btngroup2->ActiveSelf()) << "turn " << turn;
        // The swap scales the bar while it unfolds, so a scale other than one means it was stopped
        // or read halfway.
        EXPECT_EQ(game.btngroup1->LocalScale(), engine::Vec3::One()) << "turn " << turn;
        EXPECT_TRUE(game.aim.boardbarangle->GetObject()->ActiveInHierarchy())
            << "turn " << turn << ": the aim bar's handle";
        EXPECT_TRUE(game.ballplusbtn->IsEnabled()) << "turn " << turn;
        EXPECT_TRUE(game.ballthunderbtn->IsEnabled()) << "turn " << turn;
        EXPECT_FALSE(game.ischangebtnplay_2to1) << "turn " << turn;
    }
};

TEST_F(BottomBarTest, EveryTurnEndsWithTheItemBarAndTheBadgeBesideTheLauncher) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    // Aims in design units from the launcher's side of the board: up left, steep right, flat left.
    const std::array<engine::Vec2, 4> aims = {engine::Vec2{-200.0f, -100.0f}, engine::Vec2{120.0f, 0.0f},
                                              engine::Vec2{-340.0f, -420.0f}, engine::Vec2{330.0f, -400.0f}};
    int turn = 0;
    for (const engine::Vec2 aim : aims) {
        ++turn;
        // Press, move and release fall on separate frames, so the game sees a drag with a
        // direction before the pointer goes up.
        const long long start = NextFrame();
        world.Script().Press(start, Screen(0.0f, -200.0f));
        world.Script().MoveTo(start + 2, Screen(aim.x, aim.y));
        world.Script().Release(start + 4);
        ASSERT_TRUE(RunUntil([game] { return game->btngroup2->ActiveSelf(); }, 120)) << "turn " << turn;
        EXPECT_FALSE(game->btngroup1->ActiveSelf())
            << "turn " << turn << ": the in-flight bar while the balls fly";
        ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Waiting; }, 1200))
            << "turn " << turn;
        // A volley can also clear the stage, and then no further aim comes; waiting for Control
        // alone would run out the 6000 frames and fail.
        ASSERT_TRUE(RunUntil(
            [game] { return game->state == Game::State::Control || game->state == Game::State::GameClear; },
            6000))
            << "turn " << turn << " state " << static_cast<int>(game->state);
        if (game->state != Game::State::Control) break;  // the stage is cleared
        // Control can be reached while the bars are still swapping, so the swap gets time to
        // finish before the item bar is checked.
        world.RunFrames(40);
        ExpectItemBarUp(*game, turn);
        ExpectBadgeBeside(*game, *game->volley.dummyBall, "after turn", static_cast<float>(turn));
    }
    // The turn that clears the stage is counted but not checked, so a clear on the third turn
    // still leaves two turns checked.
    EXPECT_GE(turn, 3);
}

TEST_F(BottomBarTest, TheBadgeStaysBesideTheLauncherAndOnScreenWhereverTheBallsLand) {
    struct Row {
        float landedX;
        bool playsTheTurnOut;  // also to the next aim, the launcher moved there
    };
    // Near both side walls, either side of the switch between the two badges, and the middle.
    const Row rows[] = {{-345.0f, true}, {-120.0f, false}, {0.0f, false},
                        {249.0f, false}, {250.0f, false},  {345.0f, true}};
    Game* game = nullptr;
    for (const Row& row : rows) {
        // A game still waiting for an aim serves the next row as well; only a row that played its
        // turn out, or a game that left Control, makes a new one necessary.
        if (game == nullptr || game->state != Game::State::Control) game = BeginAiming();
        ASSERT_NE(game, nullptr) << row.landedX;
        // Forgets the landing of the row before, so the ball made below is the first to land.
        game->volley.firstFallenBall.Reset();
        engine::Object* container = game->volley.ballContainer.Get();
        Ball* ball = GameUnitFactory::Instance()->CreateBall2<Ball>(container->WorldPosition(), 0.0f,
                                                                    container, false, 0, 0);
        ball->Initialize(BallType::Normal, 0.0f, 0, game->volley.m_defaultballsize, 1, false, false);
        // The landing place is meant from the board's centre, while the ball is placed within its
        // container, so the container's own offset is taken off. With a container at 10, a landing
        // at 250 becomes a local 240.
        ball->GetObject()->SetLocalPosition({row.landedX - container->LocalPosition().x, 0.0f, 0.0f});
        game->volley.firedBalls.emplace_back(ball);
        game->volley.OnBallTouchGround(ball);
        ExpectBadgeBeside(*game, *ball, "landed", row.landedX);
        if (!row.playsTheTurnOut) {
            // The ball leaves both lists before it is destroyed, so the game kept for the next row
            // holds no entry for it. This relies on the landing above having made it the first
            // fallen ball.
            std::erase(game->volley.firedBalls, game->volley.firstFallenBall);
            std::erase(game->volley.removedBalls, game->volley.firstFallenBall);
            ball->Destroy();
            continue;
        }
        // Skips the flight: the landed ball is the whole volley, and the game goes on from here to
        // the next aim by itself.
        game->ChangeState(Game::State::Waiting);
        ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control; }, 600)) << row.landedX;
        ASSERT_NE(game->volley.dummyBall.Get(), nullptr) << row.landedX;
        ExpectBadgeBeside(*game, *game->volley.dummyBall, "next aim", row.landedX);
        game = nullptr;  // a fresh board for the next turn played out
    }
}

TEST_F(BottomBarTest, ACollectBeforeAnyLandingShowsTheBadgeAgainForTheNextAim) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    const long long start = NextFrame();
    world.Script().Press(start, Screen(0.0f, -200.0f));
    world.Script().MoveTo(start + 2, Screen(-100.0f, 0.0f));
    world.Script().Release(start + 4);
    ASSERT_TRUE(RunUntil([game] { return !game->volley.firedBalls.empty(); }, 60));
    world.RunFrames(20);
    // Guards the premise: once a ball has landed the launcher has a new place, and the case of a
    // collect with no landing would go untested.
    ASSERT_EQ(game->volley.firstFallenBall.Get(), nullptr) << "a ball landed already";
    game->BallReset();
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control; }, 1200));
    world.RunFrames(40);
    const bool right = game->ballCountObj_R->ActiveInHierarchy();
    const engine::Object* badge = right ? game->ballCountObj_R.Get() : game->ballCountObj_L.Get();
    // An active badge can still be faded out, so the alpha is read as well as the active flag, for
    // the picture and for the count.
    EXPECT_GT(badge->Find("bg")->GetComponent<ui::Sprite>()->FinalAlpha(), 0.99f);
    EXPECT_GT((right ? game->ballCountText_R : game->ballCountText_L)->FinalAlpha(), 0.99f);
    // The 0 only labels a failure message; the position compared is the launcher ball's own.
    ExpectBadgeBeside(*game, *game->volley.dummyBall, "after the collect", 0.0f);
}

TEST_F(BottomBarTest, TheSwapBackSetsUpTheItemButtonsForTheComingTurn) {
    struct Row {
        const char* what;
        bool adLoaded;
        int plusBallTurn;  // start_plusballcount
        bool turnCancel;
        int stage;
        bool lineDestroyUsed;
        // What shows afterwards.
        bool boosters, rewarded, lineDestroy;
        const char* price;
    };
    // In these rows the boosters and the rewarded button exclude each other. The two second-turn
    // rows differ only in the turn cancel, which alone brings back the rewarded button and the
    // line destroy, at 200 instead of 100. Stage 12 against stage 90 decides whether the line
    // destroy shows beside the video on the first turn.
    const Row rows[] = {
        {"no video", false, 0, false, 90, false, true, false, false, ""},
        {"video, first turn, early stage", true, 0, false, 12, false, false, true, false, ""},
        {"video, first turn", true, 0, false, 90, false, false, true, true, "100"},
        {"video, first turn, line destroy used", true, 0, false, 90, true, false, true, true, "100"},
        {"video, second turn, turn cancel", true, 1, true, 90, false, false, true, true, "200"},
        {"video, second turn", true, 1, false, 90, false, true, false, false, ""},
        {"video, later turn", true, 2, false, 90, false, true, false, false, ""},
    };
    for (const Row& row : rows) {
        Game* game = BeginAiming();
        ASSERT_NE(game, nullptr) << row.what;
        game->btngroup1->SetActive(false);
        game->btngroup2->SetActive(true);
        game->m_thisstage_adload = row.adLoaded;
        game->start_plusballcount = row.plusBallTurn;
        game->isballreturn = row.turnCancel;
        // Changed after the board has been set up, so only the swap sees the row's stage number.
        Account::Instance()->select_stagenum = row.stage;
        game->islinedestroy = row.lineDestroyUsed;
        // Both buttons start disabled, so finding them enabled at the end shows that the swap
        // itself did it.
        game->ballplusbtn->SetEnabled(false);
        game->linedestroy_btn->SetEnabled(false);
        game->StartRoutine(game->ChangeBtnPlay2());
        world.RunFrames(1);
        EXPECT_TRUE(game->ischangebtnplay_2to1) << row.what;
        EXPECT_FALSE(game->ballplusbtn->IsEnabled()) << row.what << ": no clicks while the bar unfolds";
        ASSERT_TRUE(RunUntil([game] { return !game->ischangebtnplay_2to1; }, 120)) << row.what;

        EXPECT_TRUE(game->btngroup1->ActiveSelf()) << row.what;
        EXPECT_FALSE(game->btngroup2->ActiveSelf()) << row.what;
        EXPECT_EQ(game->ballplusbtn->GetObject()->ActiveSelf(), row.boosters) << row.what;
        EXPECT_EQ(game->ballthunderbtn->GetObject()->ActiveSelf(), row.boosters) << row.what;
        EXPECT_EQ(game->ballplus_ad->ActiveSelf(), row.rewarded) << row.what;
        EXPECT_EQ(game->linedestroy_btn->GetObject()->ActiveSelf(), row.lineDestroy) << row.what;
        EXPECT_TRUE(game->ballplusbtn->IsEnabled()) << row.what;
        EXPECT_TRUE(game->linedestroy_btn->IsEnabled()) << row.what;
        // A hidden button's price and cover are not looked at, so the empty price in those rows is
        // never compared.
        if (row.lineDestroy) {
            EXPECT_EQ(game->linedestroy_carat_label->Text(), row.price) << row.what;
            EXPECT_EQ(game->linedestroy_cover->ActiveSelf(), row.lineDestroyUsed) << row.what;
            if (row.lineDestroyUsed) {
                EXPECT_FALSE(game->linedestroy_linefx_ta->IsEnabled()) << row.what;
            }
        }
    }
}

// Two swaps overlap here. The second has to end within two frames and leave the bars as they are,
// while the first carries on and finishes the change alone.
TEST_F(BottomBarTest, ASecondSwapBackWhileOneRunsLeavesTheBarsAlone) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    game->btngroup1->SetActive(false);
    game->btngroup2->SetActive(true);
    game->StartRoutine(game->ChangeBtnPlay2());
    world.RunFrames(1);
    // The turn cancel's swap, right after the turn's own.
    const engine::RoutineHandle second = game->StartRoutine(game->ChangeBtnPlay2());
    world.RunFrames(2);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(game->btngroup2->ActiveSelf()) << "the first swap still folds the in-flight bar";
    ASSERT_TRUE(RunUntil([game] { return !game->ischangebtnplay_2to1; }, 120));
    EXPECT_TRUE(game->btngroup1->ActiveSelf());
    EXPECT_FALSE(game->btngroup2->ActiveSelf());
}

}  // namespace
