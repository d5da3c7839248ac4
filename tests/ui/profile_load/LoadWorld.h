#pragma once
// One start of the game for the profile load: a fresh engine with a UI root and the popups'
// templates, in-memory preferences, a device whose internet can be switched off, the scripted
// games service behind GooglePlayMgr (installed as the cloud, as the app does), and the loader run
// by a component as the start scene runs it. The silent sign-in has answered already.

#include <gtest/gtest.h>

#include <string>

#include "core/profile/Account.h"
#include "core/profile/CloudSave.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/device/DesktopDevice.h"
#include "platform/engine/Component.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UIRoot.h"
#include "services/games/GamesService.h"
#include "services/games/GooglePlayMgr.h"
#include "services/games/ScriptedGamesService.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/start/ProfileLoader.h"

namespace profile_load {

class LoaderHost : public engine::Component {
public:
    ProfileLoader loader;
};

class SwitchableDevice : public device::DesktopDevice {
public:
    using DesktopDevice::DesktopDevice;
    bool IsInternetReachable() const override { return online; }
    bool online = true;
};

// The scripted service, with a read that can be left unanswered.
class LoadTestService : public games::ScriptedGamesService {
public:
    void Read(const games::SavedGame& game, ReadAnswer answer) override {
        if (answerReads) ScriptedGamesService::Read(game, std::move(answer));
    }
    bool answerReads = true;
};

// Another saved-game operation that holds the games service from the moment the read answered.
class BusyGamesService : public engine::Component {
public:
    void OnFrame() override {
        if (Account::Instance()->isGoogleLoad) GooglePlayMgr::Instance()->isProcessing = true;
    }
};

inline games::Bytes ToBytes(const std::string& text) { return games::Bytes(text.begin(), text.end()); }

class LoadWorld {
public:
    static constexpr std::string_view recordKey = SaveDataUtility::SaveDataKey;

    LoadWorld() {
        EXPECT_TRUE(configuration.Load(QELVO_ASSETS_DIR "/settings.default.json", "",
                                       [](const std::string&) -> std::optional<std::string> { return std::nullopt; }));
        settings::SetCurrent(&configuration);
        prefs::SetCurrent(&store);
        device::SetCurrent(&device);
        games::GamesService::Install(&service);
        world.Build([] { engine::CreateObject("UI Root")->AddComponent<ui::UIRoot>(); });
        RegisterPopupTemplates();
        CloudSave::Install(GooglePlayMgr::Instance());
        SignedIn(true);
    }
    ~LoadWorld() {
        CloudSave::Install(nullptr);
        games::GamesService::Install(nullptr);
        device::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
        settings::SetCurrent(nullptr);
    }
    LoadWorld(const LoadWorld&) = delete;
    LoadWorld& operator=(const LoadWorld&) = delete;

    static Account& Profile() { return *Account::Instance(); }

    // As the silent sign-in left it.
    void SignedIn(bool signedIn) {
        service.signedIn = signedIn;
        Profile().m_TrygoogleloginEnd = true;
        Profile().m_lastgooglelogin = signedIn;
    }

    static SaveData Record(int level, int allStars, int carats) {
        SaveData record;
        record.level = level;
        record.allstarcounts = allStars;
        record.qelvoCounts = carats;
        return record;
    }
    static std::string SnapshotText(int level, int allStars, int carats) {
        SaveData_Cloud snapshot;
        snapshot.level = level;
        snapshot.allstarcounts = allStars;
        snapshot.qelvoCounts = carats;
        snapshot.mapstars.emplace();
        return snapshot.ToJson();
    }
    void StoreRecord(const SaveData& record) { store.SetBytes(recordKey, SaveDataUtility::Encode(record)); }
    void PutInCloud(const std::string& text) { service.savedBytes = ToBytes(text); }

    // Runs the loader to its end (at most `maxFrames`); the frames it took.
    int RunLoader(int maxFrames = 4000) {
        LoaderHost* host = nullptr;
        world.Build([&host] { host = engine::CreateObject("Start")->AddComponent<LoaderHost>(); });
        const engine::RoutineHandle handle = host->StartRoutine(host->loader.LoadData());
        int frames = 0;
        while (handle.IsRunning() && frames < maxFrames) {
            world.RunFrames(1);
            ++frames;
        }
        EXPECT_FALSE(handle.IsRunning()) << "the loader did not end";
        loaderHost = host;
        return frames;
    }

    // A save of the profile later in the run, after the player has signed in: whether it reached
    // the saved game.
    bool LaterSaveReachesTheCloud() {
        service.signedIn = true;
        service.ClearCalls();
        Profile().SaveGoogleData();
        Settle();
        for (const std::string& call : service.Calls()) {
            if (call.starts_with("Commit")) return true;
        }
        return false;
    }

    void Settle() {
        for (int frame = 0; frame < 60 && engine::MainLoopDispatcher::PendingCount() > 0; ++frame) world.RunFrames(1);
    }

    bool Called(std::string_view prefix) const {
        for (const std::string& call : service.Calls()) {
            if (call.starts_with(prefix)) return true;
        }
        return false;
    }

    SaveDataUtility::LoadResult StoredRecord() const { return SaveDataUtility::Decode(store.GetBytes(recordKey)); }

    engine::testing::TestEngine world;
    settings::Settings configuration;
    prefs::MemoryPreferenceStore store;
    SwitchableDevice device{&configuration};
    LoadTestService service;
    LoaderHost* loaderHost = nullptr;
};

}  // namespace profile_load
