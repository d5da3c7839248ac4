// The game as a player sees it: a scripted player plays several turns of stages on both boards
// (1 and 21 on nine columns, 2 and 40 with its bombs and fixed blocks on eleven), the real renderer
// draws every frame, and each test checks one thing the player must see right in every frame of
// its phase. The screenshots of every turn land in the build folder (screenshots/visual/).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "tests/visual/PlayerView.h"

namespace visual {
namespace {

constexpr int kVolleys = 5;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Big, opaque words on the screen that contain `words`; every text drawn goes into `texts`.
bool SaysOnScreen(const DrawnFrame& frame, const std::string& words, std::string& texts) {
    const render::Rect screen{0.0f, 0.0f, static_cast<float>(PlayerView::kWidth), static_cast<float>(PlayerView::kHeight)};
    bool said = false;
    for (const Drawn& drawn : frame.draws) {
        if (drawn.kind != render::DrawCall::Kind::Text) continue;
        texts += "\n  \"" + drawn.name + "\" at " + Describe(drawn.rect);
        said = said || (Lower(drawn.name).find(words) != std::string::npos && drawn.Opacity() >= 0.9f &&
                        drawn.rect.height >= 40.0f && Inside(drawn.rect, screen, 0.5f));
    }
    return said;
}

class PlayerViewTest : public ::testing::TestWithParam<int> {
protected:
    PlayRecord Play(bool withScreenshots = false) {
        PlayerView view(withScreenshots ? QELVO_SCREENSHOT_DIR : "");
        PlayRecord record = view.Play(GetParam(), kVolleys);
        // A stage may end sooner: then its end is on screen too.
        const bool ended = record.end == Game::State::GameClear || record.end == Game::State::GameOver;
        EXPECT_GE(record.volleys, ended ? 3 : kVolleys) << "the scripted player did not get to aim " << kVolleys << " times in " << record.frames
                                          << " frames; at the end: " << record.lastSeen;
        EXPECT_GT(record.aimFrames, 0);
        EXPECT_GT(record.flightFrames, 0);
        return record;
    }
};

TEST_P(PlayerViewTest, BricksThatBallsHitAreDrawnOpaqueOnTheBoard) {
    PlayRecord record = Play(true);
    EXPECT_EQ(record.Of(Check::Bricks).count, 0) << record.Of(Check::Bricks).Text();
}

TEST_P(PlayerViewTest, BottomBarMatchesThePhaseWithTheBadgeBesideTheLauncher) {
    PlayRecord record = Play();
    EXPECT_EQ(record.Of(Check::BottomBar).count, 0) << record.Of(Check::BottomBar).Text();
}

TEST_P(PlayerViewTest, AimGuideRunsThroughTheGhostBallInsideTheBoard) {
    PlayRecord record = Play();
    EXPECT_GT(record.offCentreAimFrames, 0) << "the launcher never left the board's middle while aiming";
    EXPECT_EQ(record.Of(Check::Guide).count, 0) << record.Of(Check::Guide).Text();
}

TEST_P(PlayerViewTest, EffectsAreDrawnAsParticlesNeverAsFlatSquares) {
    PlayRecord record = Play();
    EXPECT_GT(record.liveParticleFrames, 0) << "no effect with particles played";
    if (GetParam() == 40) {
        EXPECT_GT(record.bombsGoneOff, 0) << "no bomb went off on a stage with bombs";
    }
    EXPECT_EQ(record.Of(Check::Effects).count, 0) << record.Of(Check::Effects).Text();
}

TEST_P(PlayerViewTest, StageStartShowsNothingAboveTheStartLineNorAFlatCover) {
    PlayRecord record = Play();
    EXPECT_EQ(record.Of(Check::StageStart).count, 0) << record.Of(Check::StageStart).Text();
}

TEST_P(PlayerViewTest, StageEndIsShownOnScreen) {
    PlayerView view(QELVO_SCREENSHOT_DIR);
    Game::State end = Game::State::None;
    const DrawnFrame last = view.PlayToTheEnd(GetParam(), 60000, 60, &end);
    ASSERT_TRUE(end == Game::State::GameClear || end == Game::State::GameOver)
        << "the stage did not end; state " << static_cast<int>(end);
    std::string texts;
    const std::string words = end == Game::State::GameClear ? "clear" : "game over";
    EXPECT_TRUE(SaysOnScreen(last, words, texts)) << "nothing on screen says \"" << words << "\"; the texts drawn:" << texts;
}

TEST_P(PlayerViewTest, NoSpriteIsTheCataloguesPlaceholder) {
    PlayRecord record = Play();
    EXPECT_EQ(record.Of(Check::Placeholder).count, 0) << record.Of(Check::Placeholder).Text();
}

INSTANTIATE_TEST_SUITE_P(Stages, PlayerViewTest, ::testing::Values(1, 2, 21, 40),
                         [](const ::testing::TestParamInfo<int>& info) { return "stage" + std::to_string(info.param); });

}  // namespace
}  // namespace visual
