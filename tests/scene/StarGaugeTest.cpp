// The star gauge of the top bar as the player reads it: the bar reaches a star exactly when the
// star is won, a star still to win shows its empty look, and a won star pops in.

#include <gtest/gtest.h>

#include <array>

#include "platform/engine/Animation.h"
#include "platform/ui/Sprite.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

class StarGaugeTest : public GameSceneFixture {
  protected:
    // The right end of the gauge's bar and the stars' centres, in the star group's units.
    static float BarEnd(const Game& game) {
        const ui::Sprite& bar = *game.star_GageInner;
        return bar.GetObject()->LocalPosition().x + (1.0f - bar.Pivot().x) * bar.Width();
    }
    static float StarX(const Game& game, int index) {
        return game.stars[index]->GetObject()->LocalPosition().x;
    }
    static bool Won(const Game& game, int index) { return game.stars[index]->GetObject()->ActiveSelf(); }
    static const ui::Sprite* EmptyLook(const Game& game, int index) {
        const engine::Object* slot = game.starsgroup->Find("Star" + std::to_string(index + 1) + "_off");
        return slot != nullptr ? slot->GetComponent<ui::Sprite>() : nullptr;
    }
};

TEST_F(StarGaugeTest, TheBarReachesEachStarWhenItIsWon) {
    Game* game = Begin(0, 1);
    ASSERT_NE(game, nullptr);
    // Stage 1's own thresholds: 16 bricks over 5 lines.
    EXPECT_EQ(game->first_star, 304);
    EXPECT_EQ(game->second_star, 462);
    for (int index = 0; index < 3; ++index) {
        ASSERT_NE(EmptyLook(*game, index), nullptr) << index;
        EXPECT_TRUE(EmptyLook(*game, index)->GetObject()->ActiveInHierarchy())
            << index << ": the empty star shows";
        EXPECT_NE(EmptyLook(*game, index)->SpriteName(), game->stars[index]->SpriteName()) << index;
        EXPECT_FALSE(Won(*game, index)) << index << ": nothing is won before the first brick";
        EXPECT_EQ(EmptyLook(*game, index)->GetObject()->LocalPosition().x, StarX(*game, index)) << index;
    }
    EXPECT_NEAR(game->star_GageInner->GetObject()->LocalPosition().x, StarX(*game, 0), 1.0f)
        << "the bar starts at star 1";

    struct Row {
        int score;
        int stars;
    };
    const Row rows[] = {{10, 1}, {152, 1}, {304, 1}, {305, 2}, {400, 2}, {462, 2}, {463, 3}, {2000, 3}};
    for (const Row& row : rows) {
        game->addscore = 10;
        game->currentscore = row.score - game->addscore;
        game->OnRovivOcore(nullptr);
        EXPECT_EQ(game->starcount, row.stars) << row.score;
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(Won(*game, index), index < row.stars) << row.score << " star " << index + 1;
            // The bar never runs past a star that is not won; it reaches each won star.
            if (index == 0) continue;
            if (Won(*game, index)) {
                EXPECT_GE(BarEnd(*game), StarX(*game, index) - 1.0f) << row.score << " star " << index + 1;
            } else {
                EXPECT_LE(BarEnd(*game), StarX(*game, index) + 0.5f) << row.score << " star " << index + 1;
            }
        }
    }
    for (int index = 1; index < 3; ++index) {
        const auto* clip = game->stars[index]->GetObject()->GetComponent<engine::Animation>();
        ASSERT_NE(clip, nullptr) << index;
        EXPECT_TRUE(clip->HasClip("ingame_star")) << index;
    }
}

}  // namespace
