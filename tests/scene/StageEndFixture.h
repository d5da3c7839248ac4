/*
 * Replaces the services and screens around a real game with recorders, and gives tests short ways
 * to read them back. The constructor installs the recorders and loads the profile before any game
 * begins; Playing then starts a game and empties the call lists, so a test sees only what happens
 * from Control on. When the game ends it asks the screen factory for a panel, and the panel keeps
 * its opening values until the test reads them or answers through the stored callback. The
 * destructor takes the installed services and settings out again, since they are registered as
 * pointers to members of the fixture.
 */
#pragma once
// The real game scene at the end of a game: the analytics and the games service record what they
// are told, the profile is loaded (so saves are stored), and the result screen and the continue
// offer are recording stand-ins that keep what they were opened with and answer as the test says.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/time/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/settings/Settings.h"
#include "play/screens/ClearScreen.h"
#include "play/screens/ContinueScreen.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/analytics/RecordingAnalytics.h"
#include "services/games/GamesService.h"
#include "services/games/ScriptedGamesService.h"
#include "tests/scene/GameSceneFixture.h"

// Open fills this by position, so the fields must stay in the order of its arguments; swapping two
// ints would still compile and mix up the values.
struct ClearOpening {
    int clearstar = 0, addstar = 0;
    bool isclear = false;
    PlayMode mode = PlayMode::Stage;
    int clearscore = 0, stage = 0, beforecount = 0, addstart_before = 0, pluscarat = 0;
};

class RecordingClearScreen : public ClearScreen {
public:
    void Open(int clearstar, int addstar, bool isclear, PlayMode gamemode, int clearscore, int current_stage,
              int beforecount, int addstart_before, int pluscarat) override {
        opened = ClearOpening{clearstar, addstar, isclear, gamemode, clearscore, current_stage, beforecount,
                              addstart_before, pluscarat};
    }
    void SetCallback(ScreenCallback given) override { callback = std::move(given); }
    bool IsShopClose() override { return false; }
    bool ClearClose() override { return false; }
    void CheckAchievement() override {}
    void UpdateMyRankUI() override {}
    // Plays the player's choice. The callback is moved out and cleared before it runs, so it is
    // called at most once, and a new one set from inside it is not wiped afterwards. Without a
    // callback nothing happens.
    void Answer(MessageResult result) {
        if (auto report = std::move(callback)) {
            callback = nullptr;
            report(result);
        }
    }
    // Empty until Open is called, which lets a test tell a panel that was only created from one
    // that was opened; a second Open overwrites the first.
    std::optional<ClearOpening> opened;
    ScreenCallback callback;
};

// Keeps how often the offer was opened and the last continue count it was given; answers work as
// on the clear screen.
class RecordingContinueScreen : public ContinueScreen {
public:
    void Open(int, int continue_count, bool) override {
        ++openings;
        shownContinues = continue_count;
    }
    void SetCallback(ScreenCallback given) override { callback = std::move(given); }
    void Answer(MessageResult result) {
        if (auto report = std::move(callback)) {
            callback = nullptr;
            report(result);
        }
    }
    int openings = 0;
    int shownContinues = 0;
    ScreenCallback callback;
};

// Only the clear and continue screens are replaced; the pause and shop screens come from the real
// factory.
class RecordingScreens final : public GameScreens {
public:
    PauseScreen* CreatePauseScreen(engine::Object& panel) const override { return real.CreatePauseScreen(panel); }
    ClearScreen* CreateClearScreen(engine::Object& parent) const override {
        ++clearScreensMade;
        return engine::CreateObject("Panel_GameClear", &parent)->AddComponent<RecordingClearScreen>();
    }
    ContinueScreen* CreateContinueScreen(engine::Object& parent) const override {
        return engine::CreateObject("Panel_GameResult", &parent)->AddComponent<RecordingContinueScreen>();
    }
    ShopScreen* CreateShopScreen(engine::Object& parent) const override { return real.CreateShopScreen(parent); }
    // Mutable because the factory methods are const and still have to count.
    mutable int clearScreensMade = 0;

private:
    GameScreenPanels real;
};

class StageEndFixture : public GameSceneFixture {
protected:
    StageEndFixture() {
        // The game's own settings: the games service's achievement and leaderboard ids among them.
        configuration.LoadDefaultsFile(std::string(QELVO_ASSETS_DIR) + "/settings.default.json");
        settings::SetCurrent(&configuration);
        AnalyticsService::Install(&analytics);
        games::GamesService::Install(&gamesService);
        gamesService.signedIn = true;
        Account* account = Account::Instance();
        // Has to come before any game, as saves are stored only once a profile is loaded.
        account->LoadStoredProfile(DateTime::UtcNow());
        account->m_lastgooglelogin = true;
        FirebaseMgr::Instance()->Initialize();
        Game::screens = &recording;
    }
    ~StageEndFixture() override {
        games::GamesService::Install(nullptr);
        AnalyticsService::Install(nullptr);
        settings::SetCurrent(nullptr);
    }

    // The game in Control on `stagenum` of `mode`, nothing recorded yet.
    Game* Playing(int mode, int stagenum, bool nineColumns = true) {
        // The flag is the inverse of the argument: true selects eleven columns.
        Account::Instance()->m_ingame_create9 = !nineColumns;
        Game* game = Begin(mode, stagenum);
        EXPECT_TRUE(RunUntil([game] { return game->state == Game::State::Control; }));
        // Cleared after Control is reached, so calls made while the game starts do not show up in
        // the expected lists.
        analytics.calls.clear();
        gamesService.ClearCalls();
        return game;
    }

    RecordingClearScreen* ClearScreenOf(Game& game) {
        // Gives null both when there is no panel yet and when the panel is of another type, so
        // tests can poll it while they wait.
        return dynamic_cast<RecordingClearScreen*>(game.gameClearPanel.Get());
    }
    RecordingContinueScreen* OfferOf(Game& game) {
        return dynamic_cast<RecordingContinueScreen*>(game.gameResultPanel.Get());
    }

    // The analytics events in order, without their "event " prefix.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& call : analytics.calls) {
            // "event " is 6 characters, so "event clear_bonus" becomes "clear_bonus"; other
            // analytics calls are dropped.
            if (call.rfind("event ", 0) == 0) events.push_back(call.substr(6));
        }
        return events;
    }

    // Reads the record from storage and not from the Account in memory, so it shows whether a save
    // really took place.
    static SaveData StoredProfile() { return SaveDataUtility::Load(SaveDataUtility::SaveDataKey).record; }

    settings::Settings configuration;
    RecordingAnalytics analytics;
    games::ScriptedGamesService gamesService;
    RecordingScreens recording;
};
