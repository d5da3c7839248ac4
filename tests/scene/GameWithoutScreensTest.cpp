// A game scene that was given no screens plays on: the pause button and the back key open
// nothing, the end of a game opens nothing, and the log says once for each screen what is missing.

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/TestApi.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

int LinesWith(const logging::Capture& log, const std::string& fragment) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

TEST_F(GameSceneFixture, WithoutScreensTheGamePlaysOnAndSaysSoOnce) {
    Game::screens = nullptr;
    logging::Capture log;
    for (int game_number = 0; game_number < 2; ++game_number) {
        Game* game = Begin(0, 1);
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->BindingComplete());
        EXPECT_EQ(game->gamePausePanel.Get(), nullptr);
        ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control; }));

        game->OnClickPause();
        ui::PressBack();
        EXPECT_FALSE(TimeManager::Instance()->IsPaused());

        game->ChangeState(Game::State::GameClear);
        game->isgameclear_playing = true;
        game->isgameover_playing = true;
        // Both machines run to their screens.
        world.RunFrames(10);
        EXPECT_EQ(game->gameClearPanel.Get(), nullptr);
        EXPECT_EQ(game->gameResultPanel.Get(), nullptr);
        EXPECT_FALSE(game->isgameClearPanelOn);
        EXPECT_FALSE(game->isgameResultPanelOn);
    }
    EXPECT_EQ(LinesWith(log, "no screens are installed; the game plays on without its pause menu"), 1);
    EXPECT_EQ(LinesWith(log, "without its result screen"), 1);
    EXPECT_EQ(LinesWith(log, "without its continue offer"), 1);
}

}  // namespace
