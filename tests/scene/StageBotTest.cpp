// The scripted bot plays whole stages on the real scene: the first hand-made stages, and stages the
// build made for each board, each end in a clear or a loss within the turn limit (the game never
// stalls between turns), and the same stage from the same seed plays the same way.

#include <gtest/gtest.h>

#include <string>

#include "tools/stagebot/StageBot.h"
#include "tools/stagebot/StageSession.h"

namespace {

BotResult PlayStage(int stage) {
    StageSession session(stage, 7, {QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR});
    EXPECT_NE(session.GetGame(), nullptr);
    if (session.GetGame() == nullptr) return {};
    return StageBot(session.World(), session.Script()).Play(BotLimits{});
}

TEST(StageBotTest, WholeStagesEndInAClearOrALossWithinTheTurnLimit) {
    // Hand-made 9 and 11 columns, then made by the build for each board.
    for (const int stage : {1, 2, 3, 1001, 1002}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const BotResult result = PlayStage(stage);
        EXPECT_TRUE(result.outcome == BotOutcome::Cleared || result.outcome == BotOutcome::Lost)
            << BotOutcomeName(result.outcome) << " after " << result.turns << " turns";
        EXPECT_GT(result.turns, 0);
    }
}

TEST(StageBotTest, TheSameStageFromTheSameSeedPlaysTheSame) {
    const BotResult first = PlayStage(2);
    const BotResult again = PlayStage(2);
    EXPECT_EQ(first.outcome, again.outcome);
    EXPECT_EQ(first.turns, again.turns);
    EXPECT_EQ(first.frames, again.frames);
}

}  // namespace
