#pragma once
// Shared fixtures of the games-service tests: a fresh engine, in-memory preferences, the shipped
// settings, a fresh profile that may be stored, and GooglePlayMgr over the scripted service.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/profile/Account.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/settings/Settings.h"
#include "services/games/GamesService.h"
#include "services/games/GooglePlayMgr.h"
#include "services/games/ScriptedGamesService.h"
#include "tests/support/TempPath.h"

class GamesTest : public ::testing::Test {
protected:
    GamesTest() {
        EXPECT_TRUE(configuration.Load(QELVO_ASSETS_DIR "/settings.default.json", "",
                                       [](const std::string&) -> std::optional<std::string> { return std::nullopt; }));
        settings::SetCurrent(&configuration);
        prefs::SetCurrent(&store);
        account.profileSource = ProfileSource::FirstRun;
    }
    ~GamesTest() override {
        games::GamesService::Install(nullptr);
        prefs::SetCurrent(nullptr);
        settings::SetCurrent(nullptr);
    }

    // Runs frames until every answer has arrived (sign-in delays included).
    void Settle(int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames && engine::MainLoopDispatcher::PendingCount() > 0; ++frame)
            world.RunFrames(1);
        EXPECT_EQ(engine::MainLoopDispatcher::PendingCount(), 0);
    }

    engine::testing::TestEngine world;
    settings::Settings configuration;
    prefs::MemoryPreferenceStore store;
    Account account;
};

// GooglePlayMgr over ScriptedGamesService.
class ScriptedGamesTest : public GamesTest {
protected:
    ScriptedGamesTest() { games::GamesService::Install(&service); }

    GooglePlayMgr& Manager() { return *GooglePlayMgr::Instance(); }

    games::ScriptedGamesService service;
};

// A data directory of this test alone, removed before and after.
class DataDirectory {
public:
    explicit DataDirectory(const std::string& name) : path(testsupport::UniqueTempPath("qelvo_games_" + name)) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~DataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    const std::filesystem::path path;
};
