// The scripted bot plays whole stages on the real scene: the first hand-made stages, and stages the
// build made for each board, each end in a clear or a loss within the turn limit (the game never
// stalls between turns); the first game and the first triangles are cleared; the volleys it tries
// out leave the game it plays untouched, and the same stage from the same seed plays the same way.

#include <gtest/gtest.h>

#include <string>

#include "tools/stagebot/StageBot.h"
#include "tools/stagebot/StageSession.h"

namespace {

BotResult PlayStage(int stage, const BotLimits& limits = {}) {
    StageSession session(stage, 7, {QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR});
    EXPECT_NE(session.GetGame(), nullptr);
    if (session.GetGame() == nullptr) return {};
    return StageBot(session.World(), session.Script()).Play(limits);
}

TEST(StageBotTest, WholeStagesEndInAClearOrALossWithinTheTurnLimit) {
    // Hand-made 9 and 11 columns, then made by the build for each board.
    for (const int stage : {1, 2, 3, 1001, 1002}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const BotResult result = PlayStage(stage);
        EXPECT_TRUE(result.outcome == BotOutcome::Cleared || result.outcome == BotOutcome::Lost)
            << BotOutcomeName(result.outcome) << " after " << result.turns << " turns";
        EXPECT_GT(result.turns, 0);
        if (stage <= 3) {
            EXPECT_EQ(result.outcome, BotOutcome::Cleared) << "after " << result.turns << " turns";
        }
    }
}

TEST(StageBotTest, TriedOutVolleysLeaveTheGameItPlaysAsItWas) {
    // The bot fires the angle it would fire untried when it tries that angle alone: the trial in
    // its copy of the game changes nothing of the stage that is then played.
    BotLimits untried;
    untried.candidates = 0;
    BotLimits triedAlone;
    triedAlone.candidates = 1;
    const BotResult first = PlayStage(3, untried);
    const BotResult second = PlayStage(3, triedAlone);
    EXPECT_EQ(first.outcome, second.outcome);
    EXPECT_EQ(first.turns, second.turns);
    EXPECT_EQ(first.frames, second.frames);
}

TEST(StageBotTest, TheSameStageFromTheSameSeedPlaysTheSame) {
    const BotResult first = PlayStage(2);
    const BotResult again = PlayStage(2);
    EXPECT_EQ(first.outcome, again.outcome);
    EXPECT_EQ(first.turns, again.turns);
    EXPECT_EQ(first.frames, again.frames);
}

}  // namespace
