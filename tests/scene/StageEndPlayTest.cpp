// The player's eye on the end of a stage: the real game scene with its screens, played with
// scripted aims until it ends, drawn by the renderer. A cleared stage shows the clear panel with
// its stars and score, and Next starts the following stage; a lost stage shows the continue offer,
// and giving up shows the failed result, whose Leave goes home.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/profile/Account.h"
#include "core/time/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/TestApi.h"
#include "tests/scene/GameSceneFixture.h"
#include "tests/ui/ScreenCamera.h"
#include "ui/GameClearPanel.h"
#include "play/screens/ContinueScreen.h"
#include "ui/GameResultPanel.h"

namespace {

constexpr long long kFrameLimit = 60000;

class StageEndPlayTest : public GameSceneFixture {
protected:
    StageEndPlayTest() {
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        Account::Instance()->LoadStoredProfile(DateTime::UtcNow());
        // Home is the lobby's scene; here a bare stand-in says it was reached.
        world->RegisterScene("Title", [] { engine::CreateObject("TitleStandIn"); });
    }
    ~StageEndPlayTest() override { text::SetCurrentLocalization(nullptr); }

    // Aims whenever the game waits for an aim (at `targetOf(volley)`), until `ended` holds.
    template <typename Target, typename Ended>
    bool PlayUntil(Target targetOf, Ended ended) {
        input::ScriptedInput& script = world.Script();
        long long quietUntil = 0;
        int volleys = 0;
        for (long long frame = 0; frame < kFrameLimit; ++frame) {
            Game* game = Game::instance.Get();
            if (game == nullptr) return false;
            if (ended(*game)) return true;
            const long long now = static_cast<long long>(world->GetClock().FrameCount());
            const bool coverUp = game->noclickobj && game->noclickobj->ActiveSelf();
            if (game->state == Game::State::Control && game->volley._GameFireState == GameFireType::None &&
                !game->aim.isDragging && !coverUp && game->m_playstart_ani_state == 0 && now > quietUntil) {
                script.Drag(now + 1, now + 6, {360.0f, 500.0f}, targetOf(volleys));
                quietUntil = now + 10;
                ++volleys;
            }
            world.RunFrames(1);
        }
        return false;
    }

    static GameClearPanel* ClearPanelOf(Game& game) {
        ClearScreen* screen = game.gameClearPanel.Get();
        return screen != nullptr ? screen->GetObject()->GetComponent<GameClearPanel>() : nullptr;
    }
    // The result screen's buttons take touches once its opening has ended.
    bool ButtonsUnlocked(Game& game) {
        return RunUntil([&game] {
            GameClearPanel* panel = ClearPanelOf(game);
            return panel != nullptr && panel->clearopen_step == 4 && !panel->clear_btnclick_review &&
                   !panel->clear_btnclick_reward && !panel->rewviewpanelopen;
        }, 240);
    }

    static bool Shown(engine::Object& panel, const char* path) {
        const engine::Object* found = panel.Find(path);
        return found != nullptr && found->ActiveSelf();
    }

    static std::string Line(engine::Object& panel, const char* path) {
        engine::Object* found = panel.Find(path);
        const ui::Label* label = found != nullptr ? found->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "(none)";
    }

    static GameResultPanel* OfferOf(Game& playing) {
        ContinueScreen* offer = playing.gameResultPanel.Get();
        return offer != nullptr ? offer->GetObject()->GetComponent<GameResultPanel>() : nullptr;
    }

    static constexpr const char* kCaratContinue = "UI Root/Panel_GameResult/Group_Fail/Button/Button_carat";

    testsupport::ScreenCamera camera;
    text::Localization texts;
};

TEST_F(StageEndPlayTest, AClearedStageShowsItsClearPanelAndNextPlaysTheFollowingStage) {
    Game* game = Begin(0, 1);
    ASSERT_NE(game, nullptr);
    const auto aimAcross = [](int volley) { return engine::Vec2{60.0f + static_cast<float>((volley * 137) % 600), 700.0f}; };
    // A lost turn is played on for carats, as long as the game lasts.
    Account::Instance()->m_myqelvo = 100000;
    int continues = 0;
    const auto clearPanelUp = [&continues](Game& playing) {
        auto* offer = OfferOf(playing);
        if (offer != nullptr && offer->IsOpened() && ui::Click(kCaratContinue)) ++continues;
        GameClearPanel* panel = ClearPanelOf(playing);
        return panel != nullptr && panel->IsOpened();
    };
    ASSERT_TRUE(PlayUntil(aimAcross, clearPanelUp))
        << "stage 1 did not end in a clear: state " << static_cast<int>(game->state) << ", offer "
        << game->isgameResultPanelOn << ", bricks " << game->board.blockcount;
    ASSERT_TRUE(ButtonsUnlocked(*game));
    int paid = 0;
    for (int used = 0; used < continues; ++used) paid += 100 * (std::min(used, 4) + 1);
    EXPECT_EQ(Account::Instance()->m_myqelvo, 100000 - paid);
    engine::Object& panel = *game->gameClearPanel->GetObject();
    EXPECT_EQ(Line(panel, "GameClear/mode_top2/img_clear/Label"), "Stage clear!");
    EXPECT_EQ(Line(panel, "GameClear/mode_top2/mode_normal/Label_stage"), "Stage  1");
    EXPECT_TRUE(Shown(panel, "GameClear/mode_top2/mode_normal/star_bg/Star1/img"));
    EXPECT_TRUE(Shown(panel, "GameClear/left/mode_bottom/normal/Button_Next"));
    if (camera.Ready()) camera.Shoot("stage_end_clear");

    ASSERT_TRUE(ui::Click("UI Root/Panel_GameClear/GameClear/left/mode_bottom/normal/Button_Next"));
    EXPECT_TRUE(game->sceneReleased);
    ASSERT_TRUE(RunUntil([] { return Game::instance.Get() != nullptr && !Game::instance->sceneReleased &&
                                      Game::instance->current_stage == 2; },
                         240));
    EXPECT_EQ(Account::Instance()->select_stagenum, 2);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Game");
}

TEST_F(StageEndPlayTest, ALostStageOffersTheContinueAndGivingUpLeadsHome) {
    Game* game = Begin(0, 25);
    ASSERT_NE(game, nullptr);
    Account::Instance()->m_myqelvo = 40;
    // Always the same shot along the left wall: the bricks elsewhere come down to the last line.
    const auto aimLeft = [](int) { return engine::Vec2{40.0f, 760.0f}; };
    const auto offerUp = [](Game& playing) { return playing.isgameResultPanelOn && playing.gameResultPanel; };
    ASSERT_TRUE(PlayUntil(aimLeft, offerUp)) << "stage 25 did not end in a game over";
    world.RunFrames(30);
    GameResultPanel* offer = OfferOf(*game);
    ASSERT_NE(offer, nullptr);
    engine::Object& offerPanel = *offer->GetObject();
    EXPECT_EQ(Line(offerPanel, offer_template::kTitlePath.data()), "Game over");
    EXPECT_EQ(Line(offerPanel, offer_template::kPriceLabel.data()), "100");
    EXPECT_EQ(Line(offerPanel, offer_template::kBalanceLabel.data()), "40");
    if (camera.Ready()) camera.Shoot("stage_end_continue_offer");
    // Too few carats: the carat continue opens the shop on its carats instead, and the offer waits.
    ASSERT_TRUE(ui::Click(kCaratContinue));
    EXPECT_FALSE(game->state == Game::State::Control);
    EXPECT_TRUE(offer->shopopen);
    ASSERT_TRUE(ui::Click("UI Root/Panel_Shop/Group_Content/Button_Exit"));
    EXPECT_TRUE(offer->IsOpened());

    ASSERT_TRUE(ui::Click(std::string("UI Root/Panel_GameResult/") + std::string(offer_template::kGiveUpButton)));
    ASSERT_TRUE(RunUntil([game] {
        GameClearPanel* panel = ClearPanelOf(*game);
        return panel != nullptr && panel->IsOpened();
    }, 60));
    ASSERT_TRUE(ButtonsUnlocked(*game));
    engine::Object& result = *game->gameClearPanel->GetObject();
    EXPECT_EQ(Line(result, "GameClear/mode_top2/mode_normal/fail/Label"), "Game over");
    EXPECT_FALSE(Shown(result, "GameClear/left/mode_bottom/normal/Button_Next"));
    EXPECT_TRUE(Shown(result, "GameClear/left/mode_bottom/normal/Button_RePlay"));
    if (camera.Ready()) camera.Shoot("stage_end_given_up");

    ASSERT_TRUE(ui::Click("UI Root/Panel_GameClear/GameClear/mode_top2/Button_Home"));
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::ActiveSceneName() == "Title"; }, 240));
    EXPECT_EQ(Game::instance.Get(), nullptr);
}

}  // namespace
