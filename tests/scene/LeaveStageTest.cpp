// Leaving a stage from its result screen: the board goes back at once, the black cover comes up and
// fades in real time (even with the game's time stopped), the choice is logged, the next scene
// loads, and the profile is saved while it loads.

#include <string>
#include <vector>

#include "platform/engine/Scenes.h"
#include "platform/ui/Sprite.h"
#include "tests/scene/StageEndFixture.h"

namespace {

class LeaveStageTest : public StageEndFixture {
protected:
    LeaveStageTest() { world->RegisterScene("Title", [] { engine::CreateObject("TitleStandIn"); }); }
};

TEST_F(LeaveStageTest, EachChoiceLogsItselfAndLoadsItsScene) {
    enum class End { Cleared, GivenUp };
    struct Row {
        const char* name;
        int mode;
        int stage;
        End end;
        MessageResult choice;
        int selectedAfter;
        std::vector<std::string> events;
        const char* scene;
    };
    const std::vector<Row> rows{
        {"next after stage 9", 0, 9, End::Cleared, MessageResult::ClearNext, 10,
         {"stage0010_start", "stage_start_next StageID_=0010"}, "Game"},
        {"next after stage 10", 0, 10, End::Cleared, MessageResult::ClearNext, 11, {"stage_start_next StageID_=0011"}, "Game"},
        {"next after the last stage", 0, 12000, End::Cleared, MessageResult::ClearNext, 12000,
         {"stage_start_next StageID_=12000"}, "Game"},
        {"replay", 0, 9, End::Cleared, MessageResult::ClearReplay, 9, {"stage_start_next StageID_=0009"}, "Game"},
        {"home", 0, 9, End::Cleared, MessageResult::ClearHome, 9, {"stage_cancel_clear StageID_=0009"}, "Title"},
        {"replay after giving up", 0, 9, End::GivenUp, MessageResult::ClearReplay, 9, {"stage_start_fail StageID_=0009"}, "Game"},
        {"home after giving up", 0, 9, End::GivenUp, MessageResult::ClearHome, 9, {"stage_cancel_fail StageID_=0009"}, "Title"},
        {"next after giving up plays it again", 0, 9, End::GivenUp, MessageResult::ClearNext, 9, {}, "Game"},
        {"hundred balls again", 1, 1, End::Cleared, MessageResult::ClearReplay, 1, {"ball_100_start_clear"}, "Game"},
        {"hundred balls home", 1, 1, End::Cleared, MessageResult::ClearHome, 1, {"ball_100_cancel_clear"}, "Title"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game* game = Playing(row.mode, row.stage < 100 ? row.stage : 1);
        ASSERT_NE(game, nullptr);
        Account::Instance()->select_stagenum = row.stage;
        game->current_stage = row.stage;
        if (row.end == End::Cleared) {
            game->ChangeState(Game::State::GameClear);
        } else {
            game->ChangeState(Game::State::GameOver);
            ASSERT_TRUE(RunUntil([&] { return OfferOf(*game) != nullptr && OfferOf(*game)->callback; }, 30));
            OfferOf(*game)->Answer(MessageResult::No);
        }
        ASSERT_TRUE(RunUntil([&] { return ClearScreenOf(*game) != nullptr && ClearScreenOf(*game)->callback; }, 30));
        analytics.calls.clear();
        Account::Instance()->m_myqelvo = 777;  // changed after the last save: only the hand-over keeps it
        // The game's time stands still: the cover's fade runs in real time all the same.
        world.SetTimeScale(0.0f);
        ClearScreenOf(*game)->Answer(row.choice);
        EXPECT_TRUE(game->sceneReleased);
        EXPECT_EQ(game->board.brickContainer->ChildCount(), 0);
        EXPECT_TRUE(game->m_screen->ActiveSelf());
        EXPECT_EQ(game->m_screen->Find("Sprite_Screen")->GetComponent<ui::Sprite>()->Alpha(), 1.0f);
        ASSERT_TRUE(RunUntil(
            [&] {
                return engine::Scenes::ActiveSceneName() == row.scene &&
                       (Game::instance.Get() == nullptr || !Game::instance->sceneReleased);
            },
            120));
        world.SetTimeScale(1.0f);
        EXPECT_EQ(Account::Instance()->select_stagenum, row.selectedAfter);
        EXPECT_EQ(Events(), row.events);
        EXPECT_EQ(StoredProfile().qelvoCounts, 777);
    }
}

}  // namespace
