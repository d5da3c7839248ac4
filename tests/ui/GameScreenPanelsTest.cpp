// The game scene's screens as the panels make them: what the controller relies on when it opens
// one (the pause stops the game time, each answer reaches the callback once, the end of a game is
// said on screen), and that each panel says once in the log what of it is not built. Each panel's
// opening is reached by one test only, since a line is written once per run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/log/Log.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "ui/GameClearPanel.h"
#include "ui/GamePausePanel.h"
#include "ui/GameResultPanel.h"
#include "ui/GameScreenPanels.h"
#include "play/screens/ContinueScreen.h"
#include "play/screens/PauseScreen.h"
#include "play/screens/ShopScreen.h"
#include "ui/ShopPanel.h"

namespace {

using Result = MessageResult;

int LinesWith(const logging::Capture& log, const std::string& fragment) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

class GameScreenPanelsTest : public ::testing::Test {
protected:
    engine::testing::TestEngine world;
    GameScreenPanels screens;
};

TEST_F(GameScreenPanelsTest, ThePauseStopsTheTimeAndReportsItsAnswerOnce) {
    engine::Object* node = engine::CreateObject(std::string(GamePausePanel::kName));
    node->SetActive(false);
    PauseScreen* pause = screens.CreatePauseScreen(*node);
    ASSERT_EQ(node->GetComponent<GamePausePanel>()->Screen(), pause);
    std::vector<Result> answers;

    for (int round = 0; round < 2; ++round) {
        pause->Open(12, PlayMode::Stage);
        pause->Open(12, PlayMode::Stage);  // already open: no second pause of the time
        pause->SetCallback([&answers](Result answer) { answers.push_back(answer); });
        EXPECT_TRUE(pause->IsOpen());
        EXPECT_TRUE(node->ActiveSelf());
        EXPECT_EQ(TimeManager::Instance()->GetPauseCount(), 1);
        EXPECT_TRUE(pause->Close());
        EXPECT_FALSE(pause->Close());
        EXPECT_FALSE(TimeManager::Instance()->IsPaused());
    }
    EXPECT_EQ(answers, (std::vector<Result>{Result::Yes, Result::Yes}));
}

TEST_F(GameScreenPanelsTest, ThePauseShowsTheStageNumberOnlyInStageMode) {
    Account::Instance()->score_label_stage_key = "Stage";
    PauseScreen* pause = screens.CreatePauseScreen(*engine::CreateObject(std::string(GamePausePanel::kName)));
    const ui::Label& stageLine =
        *pause->GetObject()->Find("Group_Content/Sprite_Background/Label_stage")->GetComponent<ui::Label>();
    const struct {
        PlayMode mode;
        int shown;
    } rows[] = {{PlayMode::Stage, 37}, {PlayMode::HundredBall, 0}, {PlayMode::Classic, 0}};
    for (const auto& row : rows) {
        pause->PreSetting(37, row.mode);
        EXPECT_EQ(stageLine.Text(), row.shown != 0 ? "Stage " + std::to_string(row.shown) : "") << StoredNumberOf(row.mode);
    }
}

TEST_F(GameScreenPanelsTest, TheResultScreenSaysHowTheStageEndedAndAnswersHomeOnce) {
    text::Localization texts;
    ASSERT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
    text::SetCurrentLocalization(&texts);
    engine::Object* root = engine::CreateObject("UI Root");
    const struct {
        bool cleared;
        const char* ribbon;  // the title shown
        const char* title;
    } rows[] = {{true, "GameClear/mode_top2/img_clear/Label", "Stage clear!"},
                {false, "GameClear/mode_top2/mode_normal/fail/Label", "Game over"}};
    for (const auto& row : rows) {
        ClearScreen* screen = screens.CreateClearScreen(*root);
        ASSERT_NE(screen, nullptr);
        auto* panel = screen->GetObject()->GetComponent<GameClearPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetObject()->name, GameClearPanel::kName);
        std::vector<Result> answers;
        screen->SetCallback([&answers](Result answer) { answers.push_back(answer); });
        screen->Open(3, 0, row.cleared, PlayMode::Stage, 850, 7, 0, 0, 0);
        world.RunFrames(1);

        engine::Object* title = panel->GetObject()->Find(row.ribbon);
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->ActiveInHierarchy());
        EXPECT_EQ(title->GetComponent<ui::Label>()->Text(), row.title);
        EXPECT_EQ(panel->GetObject()->Find("GameClear/mode_top2/mode_normal/Label_stage")->GetComponent<ui::Label>()->Text(),
                  "Stage  7");
        EXPECT_TRUE(panel->GetObject()->ActiveSelf());
        // Still opening: the back key does nothing; at its last step it acts as Home, once.
        EXPECT_FALSE(screen->ClearClose());
        panel->clearopen_step = 4;
        EXPECT_TRUE(screen->ClearClose());
        EXPECT_TRUE(screen->ClearClose());
        EXPECT_EQ(answers, std::vector<Result>{Result::ClearHome});
    }
    text::SetCurrentLocalization(nullptr);
}

TEST_F(GameScreenPanelsTest, TheContinueOfferSaysTheGameIsOverAndKeepsWhatItOffers) {
    logging::Capture log;
    text::Localization texts;
    ASSERT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
    text::SetCurrentLocalization(&texts);
    engine::Object* root = engine::CreateObject("UI Root");
    ContinueScreen* offer = screens.CreateContinueScreen(*root);
    ASSERT_NE(offer, nullptr);
    auto* panel = offer->GetObject()->GetComponent<GameResultPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(root->Find(GameResultPanel::kName), panel->GetObject());
    offer->Open(0, 2, true);
    offer->Open(0, 3, false);
    world.RunFrames(1);
    const engine::Object* title = panel->GetObject()->Find(offer_template::kTitlePath);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<ui::Label>()->Text(), "Game over");
    EXPECT_EQ(panel->m_continue_count, 3);
    // Without the video continue the price is still the fourth continue's.
    EXPECT_EQ(panel->_continue_qelvo, 400);
    // Built: there is nothing left for it to say is missing.
    EXPECT_EQ(LinesWith(log, "GameResultPanel.Open"), 0);
    text::SetCurrentLocalization(nullptr);
}

TEST_F(GameScreenPanelsTest, TheShopOpensOnTheTabAsked) {
    logging::Capture log;
    engine::Object* root = engine::CreateObject("UI Root");
    ShopScreen* shop = screens.CreateShopScreen(*root);
    ASSERT_NE(shop, nullptr);
    auto* panel = shop->GetObject()->GetComponent<ShopPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(root->Find(ShopPanel::kName), panel->GetObject());
    shop->Open(3);
    shop->Open(1);
    EXPECT_EQ(panel->SelectedTab(), 1);
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_EQ(LinesWith(log, "ShopPanel.Open"), 0) << "the shop is built: no stand-in's note";
}

}  // namespace
