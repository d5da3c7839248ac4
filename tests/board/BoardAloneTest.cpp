// The board on its own, with a fake controller: what the board decides from its markers and reports
// through its BoardContext, on both families.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "core/profile/Account.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

// A component for the board's repeating calls.
struct CallHost : engine::Component {};

// Records what the board reports; answers with the values a test sets.
class FakeBoardContext : public BoardContext {
public:
    PlayMode Mode() const override { return mode; }
    int CurrentStage() const override { return stage; }
    void OnStageBuilt(const std::string& stagenum) override { builtStages.push_back(stagenum); }
    bool TurnCancelled() const override { return false; }
    bool LineDestroyPlaying() const override { return false; }
    void OnPlusTurn() override { ++plusTurns; }
    void CountRevealedLines(int lines) override { revealedLines += lines; }
    // Keeps the last report instead of adding up, unlike the revealed lines above.
    void SetPassedLines(int lines) override { passedLines = lines; }
    void CountPassedBall() override { ++passedBalls; }
    void ScoreBrokenBrick(Brick*) override { ++scoredBricks; }
    void NoteBrickTouched() override {}
    int DefaultBallSize() const override { return 1; }
    float BallRadius() const override { return 0.02f; }
    float PieceScaleY() const override { return 1.0f; }
    float LineTick() const override { return 78.0f; }
    engine::Object* BallContainer() const override { return nullptr; }
    engine::Object* EffectLayer() override { return nullptr; }
    // Dereferences host, so the fixture has to set it before the board starts or stops a repeating
    // call.
    engine::Component& CallHost() override { return *host; }

    PlayMode mode = PlayMode::Stage;
    int stage = 5;
    engine::Component* host = nullptr;
    std::vector<std::string> builtStages;
    // passedLines starts at -1, a value the board does not report in these tests, so a reported 0
    // can be told from no report.
    int plusTurns = 0, revealedLines = 0, passedLines = -1, passedBalls = 0, scoredBricks = 0;
};

class BoardAloneTest : public ::testing::Test {
protected:
    // Builds the smallest board that can decide something: a root, three containers and the pass
    // lines. The store and the world are made current first, and the context is connected once its
    // host exists.
    BoardAloneTest() {
        prefs::SetCurrent(&store);
        physics2d::SetCurrent(&world);
        engine.Build([this] {
            engine::Object* root = engine::CreateObject("Board");
            board.board = root;
            board.brickContainer = engine::CreateObject("BrickContainer", root);
            board.itemContainer = engine::CreateObject("ItemContainer", root);
            board.wallContainer = engine::CreateObject("WallContainer", root);
            context.host = engine::CreateObject("Host", root)->AddComponent<CallHost>();
            // Pass lines one 9-column line apart from height 0 up: PassLine3 at 0 .. PassLine9 at 468.
            engine::Ref<engine::Object>* passLines[] = {&board.m_PassLine3, &board.m_PassLine4, &board.m_PassLine5,
                                                        &board.m_PassLine6, &board.m_PassLine7, &board.m_PassLine8,
                                                        &board.m_PassLine9};
            // With steps of 78, PassLine4 stands at 78, PassLine5 at 156, PassLine6 at 234,
            // PassLine7 at 312 and PassLine8 at 390.
            float y = 0.0f;
            for (engine::Ref<engine::Object>* line : passLines) {
                *line = At(engine::CreateObject("PassLine", root), 0.0f, y);
                y += 78.0f;
            }
        });
        board.SetContext(context);
        // The non-zero results expected below are all reached with this flag on.
        Account::Instance()->m_state_brickpass_possible = true;
    }
    ~BoardAloneTest() override {
        physics2d::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // Returns the object it moved, so creating, placing and storing fit in one expression.
    static engine::Object* At(engine::Object* object, float x, float y) {
        object->SetLocalPosition({x, y, 0.0f});
        return object;
    }
    // A bare object without a Brick component: for these tests its place in the brick container
    // and its position are enough. Pieces stay on the board until the test ends.
    engine::Object* PieceAt(float x, float y) {
        engine::Object* piece = nullptr;
        engine.Build([&] { piece = At(engine::CreateObject("Piece", board.brickContainer.Get()), x, y); });
        return piece;
    }

    // Members are destroyed in reverse order, so the board goes first, then its context, then the
    // engine with the objects, and the world and the store last. Keep this order when adding
    // members.
    prefs::MemoryPreferenceStore store;
    physics2d::World world;
    engine::testing::TestEngine engine;
    FakeBoardContext context;
    Board board;
};

TEST_F(BoardAloneTest, BrickPassFollowsThePassLinesAndTellsTheController) {
    struct Case {
        const char* what;
        const BoardFamily& family;
        float lowestY;
        int stage;
        bool startStage, plusturn;
        int expected;
    };
    // In these rows the nine family's result is the number of the highest line reached less 1, the
    // eleven family's less 2: PassLine4 gives 3 for nine, PassLine5 gives 3 for eleven. At 400 the
    // brick is also above PassLine7 and PassLine8, yet nine stays at 5. At 77 it is above
    // PassLine3, which does not count for eleven.
    const Case cases[] = {
        {"9: on PassLine4", BoardFamily::kNine, 78.0f, 5, true, true, 3},
        {"9: above PassLine6, the highest it reads", BoardFamily::kNine, 400.0f, 5, true, true, 5},
        {"9: below PassLine3", BoardFamily::kNine, -1.0f, 5, true, true, 0},
        {"9: a turn without a move", BoardFamily::kNine, 400.0f, 5, true, false, 0},
        {"9: the stage's first run", BoardFamily::kNine, 400.0f, 5, false, true, 0},
        {"11: on PassLine5", BoardFamily::kEleven, 160.0f, 5, true, true, 3},
        {"11: above PassLine9", BoardFamily::kEleven, 500.0f, 5, true, true, 7},
        {"11: below PassLine4", BoardFamily::kEleven, 77.0f, 5, true, true, 0},
        {"11: tutorial stage 2", BoardFamily::kEleven, 500.0f, 2, true, true, 0},
        {"11: tutorial stage 4", BoardFamily::kEleven, 500.0f, 4, true, true, 0},
        {"9: stage 2 passes", BoardFamily::kNine, 400.0f, 2, true, true, 5},
    };
    for (const Case& c : cases) {
        context.stage = c.stage;
        // Reset for every case, so that a missing report fails even where 0 is expected.
        context.passedLines = -1;
        board.start_stage = c.startStage;
        // The lowest piece is passed in, so the pieces left over from earlier cases do not affect
        // the result.
        const engine::Object* lowest = PieceAt(0.0f, c.lowestY);
        EXPECT_EQ(board.DecideBrickPass(c.family, lowest, c.plusturn), c.expected) << c.what;
        EXPECT_EQ(context.passedLines, c.expected) << c.what;
    }
}

TEST_F(BoardAloneTest, ANewPieceIsLiftedOneCellAtATimeToTheFirstFreeCell) {
    for (const BoardFamily* family : {&BoardFamily::kNine, &BoardFamily::kEleven}) {
        const float x = family->columnX0;
        const float bottom = family->rowY0;
        PieceAt(x, bottom);
        PieceAt(x, bottom + family->Cell());
        // This is the third piece on the bottom cell's column. The bottom cell and the one above
        // are taken, so it must rise two cells. It already sits in the container itself, and the
        // check must not take it for its own obstacle.
        engine::Object* piece = PieceAt(x, bottom);
        const engine::Vec2 placed = board.CheckCreateBlockPos(*family, piece, x, bottom);
        EXPECT_EQ(placed.x, x) << family->columns;
        EXPECT_EQ(placed.y, bottom + 2.0f * family->Cell()) << family->columns;
        // The method moves the piece as well as returning the place, and the two must agree.
        EXPECT_EQ(piece->LocalPosition().y, placed.y) << family->columns;
        // A piece alone on its cell stays where it is.
        engine::Object* alone = PieceAt(x + family->Cell(), bottom);
        EXPECT_EQ(board.CheckCreateBlockPos(*family, alone, x + family->Cell(), bottom).y, bottom);
    }
}

TEST_F(BoardAloneTest, TheWarningRepeatsItsSoundOnTheControllersHostWhileALowBrickStands) {
    Account::Instance()->m_ingame_create9 = false;
    engine.Build([this] {
        engine::Object* root = board.board.Get();
        board.WarningPosition_9 = engine::CreateObject("WarningPosition_9", root);
        // The brick warns below this line. At -504 it is under -433 and still above the deadline
        // at -543; one row higher, at -426, it is just clear of the warning line.
        board.warningline_tf = At(engine::CreateObject("Warningline", root), 0.0f, -433.0f);
        board.lastline_tf = At(engine::CreateObject("Deadline", root), 0.0f, -543.0f);
        board.blockstartline_9 = At(engine::CreateObject("StartLine_9", root), 0.0f, 3.0f);
    });
    // Hidden by hand, so that from here on a visible marker can come from RefreshWarning alone.
    board.WarningPosition_9->SetActive(false);
    engine::Object* brick = PieceAt(22.0f, -36.0f);

    // Only the height of the lowest brick counts: the sound starts and stops with the marker.
    const struct {
        float brickY;
        bool warns;
    } steps[] = {{-36.0f, false}, {-504.0f, true}, {-504.0f, true}, {-426.0f, false}};
    // The height -504 comes twice in a row to show that a second refresh keeps a running warning
    // on instead of toggling it.
    for (const auto& step : steps) {
        brick->SetLocalPosition({22.0f, step.brickY, 0.0f});
        board.RefreshWarning(true, false, true, true);
        EXPECT_EQ(board.WarningPosition_9->ActiveSelf(), step.warns) << step.brickY;
        // No time passes here, so the sound is checked through the repeating call waiting on the
        // host.
        EXPECT_EQ(context.host->IsCallPending("PlayWarningSound"), step.warns) << step.brickY;
    }
    // Switched off, the warning stops at once.
    brick->SetLocalPosition({22.0f, -504.0f, 0.0f});
    // The loop ended with the warning off, so it is first brought back. The brick then stays low
    // through both calls, which shows that the changed arguments stop the warning, not the height.
    board.RefreshWarning(true, false, true, true);
    board.RefreshWarning(false, false, false, true);
    EXPECT_FALSE(board.WarningPosition_9->ActiveSelf());
    EXPECT_FALSE(context.host->IsCallPending("PlayWarningSound"));
}

}  // namespace
