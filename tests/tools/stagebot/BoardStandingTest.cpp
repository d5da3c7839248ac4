// How the bot ranks the boards its tried-out volleys leave: a clear before a board that goes on
// before a loss; then room above the launch line, counted in whole lines up to a few; then the
// danger of the hit points left.

#include <gtest/gtest.h>

#include "tools/stagebot/StageBot.h"

namespace {

using End = BoardStanding::End;

BoardStanding Standing(End end, float lowestLines, double danger) { return BoardStanding{end, lowestLines, danger}; }

TEST(BoardStandingTest, RanksByEndThenRoomThenDanger) {
    struct Case {
        const char* name;
        BoardStanding better;
        BoardStanding worse;
    };
    const Case cases[] = {
        {"a clear beats any board that goes on", Standing(End::Cleared, 0.0f, 0.0), Standing(End::Goes, 3.0f, 0.0)},
        {"a board that goes on beats a loss", Standing(End::Goes, 0.7f, 900.0), Standing(End::Lost, 0.0f, 0.0)},
        {"a line more of room beats less danger", Standing(End::Goes, 1.7f, 500.0), Standing(End::Goes, 0.7f, 10.0)},
        {"the same line of room: less danger", Standing(End::Goes, 1.8f, 40.0), Standing(End::Goes, 1.7f, 90.0)},
        {"room beyond three lines counts no more", Standing(End::Goes, 3.7f, 40.0), Standing(End::Goes, 6.7f, 90.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.better.BetterThan(c.worse));
        EXPECT_FALSE(c.worse.BetterThan(c.better));
    }
}

TEST(BoardStandingTest, EqualStandingsAreNotBetterThanEachOther) {
    const BoardStanding lost = Standing(End::Lost, 0.0f, 0.0);
    const BoardStanding cleared = Standing(End::Cleared, 0.0f, 0.0);
    EXPECT_FALSE(lost.BetterThan(lost));
    EXPECT_FALSE(cleared.BetterThan(cleared));
}

}  // namespace
