#pragma once
// The lobby on a fresh engine: the scene "Title" as the game registers it, a phone, the game's
// texts and settings, a fake ad network with the ad manager started, the analytics events
// recorded, the popups' templates, and a stand-in "Game" scene that counts its loads.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/time/DateTime.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "platform/ui/TestApi.h"
#include "services/ads/AdMgr.h"
#include "services/ads/FakeAdsSdk.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/analytics/RecordingAnalytics.h"
#include "tests/ui/start_scene/StartSceneFixture.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/lobby/LobbyScene.h"
#include "ui/lobby/TitlePanel.h"
#include "ui/popups/PopupTemplates.h"

class LobbyTest : public ::testing::Test {
protected:
    // The cover is lifted within this (the fade-in waits 0.01 s, fades 0.1 s and holds 0.1 s).
    static constexpr int kFramesToOpen = 20;

    LobbyTest() {
        prefs::SetCurrent(&store);
        device::SetCurrent(&phone);
        AnalyticsService::Install(&analytics);
        if (const auto defaults = engine::Assets::ReadText("settings.default.json")) configuration.LoadDefaultsText(*defaults);
        settings::SetCurrent(&configuration);
        if (const auto table = engine::Assets::ReadText("Localization/texts.tsv")) texts.LoadText(*table);
        text::SetCurrentLocalization(&texts);
        Account::Instance()->LoadStoredProfile(DateTime::UtcNow());
        FirebaseMgr::Instance()->Initialize();
        SoundManager::Instance();
        AdMgr& ads = *AdMgr::Instance();
        ads.consent.exists = [] { return true; };
        ads.consent.start = [] {};
        ads.consent.done = [] { return true; };
        ads.consent.markDone = [] {};
        world.RunFrames(2);
        network.CompleteInitialize();
        BackButtonHandler::Instance();
        RegisterPopupTemplates();
        LobbyScene::Register();
        engine::Scenes::Register("Game", [this] { ++gameLoads; });
    }
    ~LobbyTest() override {
        text::SetCurrentLocalization(nullptr);
        AnalyticsService::Install(nullptr);
        device::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
        settings::SetCurrent(nullptr);
    }

    // Loads the lobby and runs its first frame.
    TitlePanel* OpenLobby() {
        engine::Scenes::LoadScene(std::string(TitlePanel::kSceneName));
        world.RunFrames(1);
        return TitlePanel::instance.Get();
    }
    // Loads the lobby and waits until its cover is lifted; no event recorded yet.
    TitlePanel* OpenedLobby() {
        TitlePanel* lobby = OpenLobby();
        world.RunFrames(kFramesToOpen);
        analytics.calls.clear();
        return lobby;
    }

    // The analytics events in order, without their "event " prefix.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& call : analytics.calls) {
            if (call.rfind("event ", 0) == 0) events.push_back(call.substr(6));
        }
        return events;
    }
    static std::string Scene() { return engine::Scenes::ActiveSceneName(); }
    static Account& Profile() { return *Account::Instance(); }

    FakeAdsSdk network;
    prefs::MemoryPreferenceStore store;
    testsupport::StartPhone phone;
    RecordingAnalytics analytics;
    settings::Settings configuration;
    text::Localization texts;
    engine::testing::TestEngine world;
    int gameLoads = 0;
};
