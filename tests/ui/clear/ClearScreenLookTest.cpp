// The result screen drawn by the real renderer over the game, in each mode's view: no picture it
// names is missing from the game's art. With QELVO_SCREENS_DIR set, each is written there as
// Panel_GameClear-<state>.png.

#include <memory>
#include <string>

#include "core/ranking/RankListData.h"
#include "tests/ui/ScreenCamera.h"
#include "tests/ui/clear/ClearScreenFixture.h"

namespace {

// Draws the result screen in four views and hands each to the camera. A board of sprites is put
// under the UI root first and stays behind all of them, and the account gets carats, a nickname
// and held ranks so that those parts have something to show. Each view is opened, run for a while,
// shot and destroyed before the next.
RankListRow RankedRow(int rank) {
    RankListRow row;
    row.Rank = rank;
    return row;
}

void BoardBehind() {
    engine::Object* board = engine::CreateObject("Board", ui::UIRoot::List().front()->GetObject());
    board->AddComponent<ui::Panel>();
    board->AddComponent<ui::Sprite>()->SetSpriteName("board_bg");
    board->GetComponent<ui::Sprite>()->SetSize(720, 1280);
    for (int brick = 0; brick < 18; ++brick) {
        engine::Object* piece = engine::CreateObject("Brick", board);
        // Six columns and three rows, 120 apart: brick 7 is in column 1 of row 1, at (-180, 180),
        // and uses brick_8; brick 8 starts again with brick_1.
        piece->SetLocalPosition({-300.0f + (brick % 6) * 120.0f, 300.0f - (brick / 6) * 120.0f, 0.0f});
        auto* sprite = piece->AddComponent<ui::Sprite>();
        sprite->SetSpriteName("brick_" + std::to_string(brick % 8 + 1));
        sprite->SetSize(100, 100);
        sprite->SetDepth(1);
    }
}

TEST_F(ClearScreenTest, EachViewIsDrawnWithTheGamesArt) {
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    BoardBehind();
    Account* account = Account::Instance();
    account->m_myqelvo = 1250;
    account->RankingNickname = "Mira";
    account->RankingFlag = 12;
    auto answer = std::make_shared<RankListAnswer>();
    answer->RankDataInfo = RankListBlock{{}, RankedRow(1834), 0};
    answer->RankDataInfo_MyCountry = RankListBlock{{}, RankedRow(27), 0};
    account->m_Receive_SendServer_RequestRankList_Data = answer;
    ads.videoReady = true;
    const struct {
        const char* name;
        int stars, added;
        bool cleared;
        PlayMode mode;
        int score, before, earlier;
    } views[] = {{"Panel_GameClear-stage", 3, 3, true, PlayMode::Stage, 0, 9, 0},
                 {"Panel_GameClear-fail", 0, 0, false, PlayMode::Stage, 0, 9, 1},
                 {"Panel_GameClear-classic", 0, 4, true, PlayMode::Classic, 37, 12, 0},
                 {"Panel_GameClear-100ball", 0, 3, true, PlayMode::HundredBall, 15400, 20, 0}};
    for (const auto& view : views) {
        // Written again for each view, as a classic result may replace it; the 37 scored here
        // stays below 52.
        account->m_classicbestscore = 52;
        OpenScreen(view.stars, view.added, view.cleared, view.mode, view.score, 27, view.before, view.earlier, 0);
        // Well past the opening, which is over by 1.1 seconds.
        ui::StepSeconds(3.0f);
        camera.Shoot(view.name);
        engine::Destroy(screen->GetObject());
        ui::StepFrames(1);
    }
}

}  // namespace
