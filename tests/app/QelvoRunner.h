#pragma once
// Runs the built game as a player's machine runs it (headless), in a data folder of its own.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/profile/SaveDataUtility.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempPath.h"

// Frames a headless run spends in the start scenes before the game scene is there: the version check
// giving up on the ranking server (none answers in these tests), the consent scene, the logo and the
// start-up steps. A run that plays N frames of a game runs kStartFrames + N; scripted input counts
// from the run's first frame too.
constexpr int kStartFrames = 455;

inline std::string Frames(int gameFrames) { return std::to_string(kStartFrames + gameFrames); }

struct RunResult {
    int status = -1;
    std::string output;  // standard output and the log together
};

// Runs `executable` with `arguments`; `environment` is put before the command as the shell takes
// it ("LC_ALL=ko_KR.UTF-8").
inline RunResult RunProgram(const std::string& executable, const std::string& arguments,
                            const std::string& environment = "") {
    const std::string command = environment + " '" + executable + "' " + arguments + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline RunResult RunQelvo(const std::string& arguments, const std::string& environment = "") {
    return RunProgram(QELVO_EXECUTABLE, arguments, environment);
}

class QelvoRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::UniqueTempPath("qelvo_run_test");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path DataFolder() const { return folder / "data"; }
    std::string Common() const { return "--headless --data-dir '" + DataFolder().string() + "'"; }
    // The preferences the game's runs left in the data folder.
    std::unique_ptr<prefs::SqlitePreferenceStore> OpenStore() const {
        std::string error;
        auto store = prefs::SqlitePreferenceStore::Open((DataFolder() / "prefs.sqlite").string(), &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
    // Puts `record` in the data folder as the player's profile, as an earlier run would have left it.
    void StoreProfile(const SaveData& record) const {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetBytes(SaveDataUtility::SaveDataKey, SaveDataUtility::Encode(record)));
    }
    // A player of the first stages with `carats` carats.
    static SaveData PlayerWithCarats(int carats) {
        SaveData record;
        record.level = 5;
        record.qelvoCounts = carats;
        return record;
    }
    // The profile the game's runs left (an empty record when there is none).
    SaveData StoredProfile() const {
        auto store = OpenStore();
        if (store == nullptr) return {};
        return SaveDataUtility::Decode(store->GetBytes(SaveDataUtility::SaveDataKey)).record;
    }

    std::filesystem::path folder;
};
