#pragma once
// Runs of the real game against the independent ranking test server on loopback (its own clock,
// answering as datagrams come): the server, the settings that point the game at it, a profile of
// a player with a nickname and a flag, and runs that keep their last frame in QELVO_SCREENS_DIR.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/SaveData.h"
#include "core/profile/SaveDataUtility.h"
#include "core/time/DateTime.h"
#include "tests/app/QelvoRunner.h"
#include "tests/support/PeerProcess.h"

constexpr int kFlag = 12;
constexpr long long kNickTicks = 638000000000000000LL;
class RankingServerRun : public QelvoRunTest {
protected:
    void SetUp() override {
        QelvoRunTest::SetUp();
        server = std::make_unique<testsupport::PeerProcess>(
            std::vector<std::string>{QELVO_PYTHON3, "-B", QELVO_RANKING_SERVER, "--port", "0", "--control-port", "0", "--db", ":memory:"},
            "ranking test server");
        settings = folder / "settings.json";
        std::ofstream(settings) << R"({"rankingServer": {"host": "127.0.0.1", "port": )" << server->Ready().at("port").get<int>() << "}}";
    }

    std::string Arguments(int frames) const {
        return Common() + " --settings '" + settings.string() + "' --frames " + Frames(frames);
    }

    // A first run makes the profile; then the player has cleared `cleared` stages under `nickname`.
    void StoreProfile(int cleared, const std::string& nickname) {
        ASSERT_EQ(RunQelvo(Arguments(120)).status, 0);
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        SaveDataUtility::LoadResult kept = SaveDataUtility::Decode(store->GetBytes(SaveDataUtility::SaveDataKey));
        ASSERT_EQ(kept.status, SaveDataUtility::LoadStatus::Ok);
        kept.record.level = cleared;
        kept.record.rankingnickname = nickname;
        kept.record.rankflag = kFlag;
        kept.record.RankingNicknameTime = DateTime(kNickTicks).ToTickText();
        ASSERT_TRUE(store->SetBytes(SaveDataUtility::SaveDataKey, SaveDataUtility::Encode(kept.record)));
    }

    // Taps at `at` on the title's frame `frame` (counted from the title's first frame).
    static std::string Tap(int frame, const char* at) {
        return Frames(frame) + " press " + at + "\n" + Frames(frame + 1) + " release\n";
    }

    RunResult RunWithScript(const std::string& script, int frames, const std::string& picture,
                            const std::string& extra = "") {
        const std::filesystem::path file = folder / "script.txt";
        std::ofstream(file) << script;
        const std::filesystem::path shot = folder / (picture + ".png");
        RunResult run = RunQelvo(Arguments(frames) + extra + " --script '" + file.string() + "' --screenshot '" + shot.string() + "'");
        KeepPicture(shot);
        return run;
    }
    // The run's last frame, kept in QELVO_SCREENS_DIR when it is set.
    static void KeepPicture(const std::filesystem::path& shot) {
        if (const char* screens = std::getenv("QELVO_SCREENS_DIR"); screens != nullptr && std::filesystem::exists(shot)) {
            std::filesystem::create_directories(screens);
            std::filesystem::copy_file(shot, std::filesystem::path(screens) / shot.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    void AddPlayers() {
        server->Command({{"cmd", "set"}, {"knobs", {{"bots", 20}, {"rows", 20}}}});
        const char* names[] = {"Mira", "Jonas", "Sakura", "Leon", "Ava", "Noah", "Yuna", "Elias", "Chloe", "Tariq"};
        for (int index = 0; index < 10; ++index) {
            server->Command({{"cmd", "add_player"}, {"nickname", names[index]}, {"flag", index % 3 == 0 ? kFlag : 1 + index * 17},
                             {"stage", 120 - index * 9}, {"star", 340 - index * 25}});
        }
        server->Command({{"cmd", "add_player"}, {"nickname", "Tester"}, {"nick_time", kNickTicks}, {"flag", kFlag}, {"stage", 31}, {"star", 64}});
    }

    std::unique_ptr<testsupport::PeerProcess> server;
    std::filesystem::path settings;
};


inline bool Has(const RunResult& run, const std::string& line) { return run.output.find(line) != std::string::npos; }
