// The lobby's starts: a stage from the map, Play (the next stage), classic and hundred balls each
// store the choice, log it, refuse a second start and load "Game" after the cover has come up; a
// stage whose file is missing is refused; the settings' reload brings a fresh lobby.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/Label.h"
#include "tests/support/TempPath.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/lobby/StageMap.h"

namespace {

using EventList = std::vector<std::string>;

// While alive, the game's stages are only those copied into a folder of the test's own, so that a
// test knows which stages lack their files wherever the game's content ends.
class OwnStageFolder {
public:
    explicit OwnStageFolder(std::initializer_list<int> stages)
        : root(testsupport::UniqueTempPath("lobby_stages")), previousRoots(engine::Assets::Roots()) {
        std::filesystem::remove_all(root);
        for (const int stage : stages) {
            const std::string file = (stage % 2 == 0 ? "map_11/" : "map_9/") + std::to_string(stage);
            std::filesystem::create_directories((root / file).parent_path());
            std::filesystem::copy_file(std::filesystem::path(QELVO_ASSETS_DIR) / file, root / file);
        }
        engine::Assets::SetRoots({root});
    }
    ~OwnStageFolder() {
        engine::Assets::SetRoots(previousRoots);
        std::filesystem::remove_all(root);
    }

private:
    std::filesystem::path root;
    std::vector<std::filesystem::path> previousRoots;
};

std::string TextAt(const std::string& path) {
    engine::Object* found = engine::FindObject(path);
    const ui::Label* label = found != nullptr ? found->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : "(nothing at " + path + ")";
}

// A cell of the map pressed: the map hands its stage to the lobby.
std::function<void(TitlePanel&)> MapCell(int stage) {
    return [stage](TitlePanel& lobby) { lobby.stageMap->onStage(stage); };
}
std::function<void(TitlePanel&)> Tap(std::string_view path) {
    return [path](TitlePanel&) { EXPECT_TRUE(ui::Click(path)) << path; };
}

TEST_F(LobbyTest, EachStartStoresTheChoiceLogsItAndLoadsTheGame) {
    struct Row {
        const char* name;
        std::function<void(TitlePanel&)> press;
        int mode;
        int stage;
        EventList events;
    };
    const std::vector<Row> rows{
        {"stage 10 from the map", MapCell(10), 0, 10, {"stage0010_start", "stage_start_lobby StageID_=0010"}},
        {"stage 11 from the map", MapCell(11), 0, 11, {"stage_start_lobby StageID_=0011"}},
        {"play: the next stage", Tap(LobbyScene::kPlayButtonPath), 0, 6, {"stage_start_lobby StageID_=0006"}},
        {"classic", Tap(LobbyScene::kClassicButtonPath), 2, 0, {"classic_start_lobby"}},
        {"hundred balls", Tap(LobbyScene::kBall100ButtonPath), 1, 0, {"ball_100_start_lobby"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gameLoads = 0;
        Profile().Last_ClearStageNum(5);
        Profile().select_stagenum = 0;
        Profile().m_gameplay_replay = true;
        TitlePanel* lobby = OpenedLobby();
        ASSERT_NE(lobby, nullptr);
        row.press(*lobby);
        EXPECT_EQ(Events(), row.events);
        EXPECT_EQ(Profile().GameMode(), row.mode);
        if (row.mode == 0) {
            EXPECT_EQ(Profile().select_stagenum, row.stage);
            EXPECT_FALSE(Profile().m_gameplay_replay);
        }

        // A start is under way: every other start is refused.
        analytics.calls.clear();
        lobby->stageMap->onStage(3);
        lobby->OnClickClassicMode();
        lobby->OnClick100ballMode();
        EXPECT_EQ(Events(), EventList{});
        EXPECT_EQ(Profile().GameMode(), row.mode);

        // The cover comes up for 0.1 s of real time, then the lobby closes into the game.
        world.RunFrames(3);
        EXPECT_EQ(gameLoads, 0);
        world.RunFrames(8);
        EXPECT_EQ(Scene(), "Game");
        EXPECT_EQ(gameLoads, 1);
        EXPECT_EQ(TitlePanel::instance.Get(), nullptr) << "the lobby went with its scene";
    }
}

TEST_F(LobbyTest, AStageWithoutItsFileIsRefused) {
    TitlePanel* lobby = OpenedLobby();
    ASSERT_NE(lobby, nullptr);
    const OwnStageFolder stages{40};
    logging::Capture log;
    lobby->stageMap->onStage(41);
    EXPECT_TRUE(log.Contains("stage 41 cannot be played yet")) << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_FALSE(lobby->m_stagestart);
    EXPECT_EQ(Events(), EventList{});
    world.RunFrames(12);
    EXPECT_EQ(Scene(), "Title");
    // A start that went ahead closes the lobby into the game: it is reached again only if it stayed.
    lobby = TitlePanel::instance.Get();
    ASSERT_NE(lobby, nullptr) << "the lobby closed";

    // A playable stage still starts.
    lobby->stageMap->onStage(40);
    world.RunFrames(12);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(Profile().select_stagenum, 40);
}

TEST_F(LobbyTest, TheLobbyShowsTheProgressAndPlaysTheNextStage) {
    Account* account = &Profile();
    account->Last_ClearStageNum(11);
    account->CurrentStarCount(27);
    account->MyQelvo(1250);
    ASSERT_NE(OpenedLobby(), nullptr);
    EXPECT_EQ(TextAt(std::string(LobbyScene::kPlayButtonPath) + "/Label"), "Stage 12");
    EXPECT_EQ(TextAt("UI Root/Lobby/Top/Stars/Label"), "27");
    EXPECT_EQ(TextAt("UI Root/Lobby/Top/Carats/Label"), "1250");

    // Past the last stage there is, the lobby offers the last one.
    {
        const OwnStageFolder stages{11, 12, 40};
        account->Last_ClearStageNum(40);
        EXPECT_EQ(TitlePanel::NextStage(), 40);
        account->Last_ClearStageNum(Account::max_stage);
        EXPECT_EQ(TitlePanel::NextStage(), 40);
    }
    account->Last_ClearStageNum(11);

    TitlePanel::instance->OnClickPlay();
    world.RunFrames(12);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(account->Select_StageNum(), 12);
    EXPECT_EQ(account->GameMode(), 0);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(LobbyTest, TheSettingsReloadBringsAFreshLobby) {
    TitlePanel* lobby = OpenedLobby();
    ASSERT_NE(lobby, nullptr);
    lobby->ReLoadScene();
    world.RunFrames(12);
    EXPECT_EQ(Scene(), "Title");
    EXPECT_EQ(gameLoads, 0);
    TitlePanel* fresh = TitlePanel::instance.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->m_stagestart);
    // The new lobby starts games as the first did.
    world.RunFrames(LobbyTest::kFramesToOpen);
    fresh->OnClickClassicMode();
    world.RunFrames(12);
    EXPECT_EQ(Scene(), "Game");
}

}  // namespace
