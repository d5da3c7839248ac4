#pragma once
// The start scene on a fresh engine, with a phone whose locale and connection the test sets, the
// game's texts, a day state and a mission table of its own, and the analytics events recorded. The
// scenes the start scene leaves for ("Game", "Title") are empty and count their loads.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/SaveData.h"
#include "core/profile/SaveDataUtility.h"
#include "core/tables/Cryptography.h"
#include "core/tables/CsvReader.h"
#include "core/tables/DBMgr.h"
#include "core/tables/TextResourceLoader.h"
#include "core/time/GlobalVariables.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/analytics/RecordingAnalytics.h"
#include "ui/start/StartManager.h"
#include "ui/start/StartScene.h"

namespace testsupport {

// A phone as the start scene asks it: locale, connection, system features; links it was asked to open.
class StartPhone : public device::DeviceFacilities {
public:
    device::DeviceLocale locale{"en", "US"};
    bool online = false;
    std::vector<std::string> openedUrls;

    device::DeviceLocale Locale() const override { return locale; }
    bool IsInternetReachable() const override { return online; }
    int ApiLevel() const override { return 34; }
    device::ScreenSize Screen() const override { return {720, 1280}; }
    device::SafeArea GetSafeArea() const override { return {0, 0, 720, 1280}; }
    bool HasSystemFeature(std::string_view) const override { return false; }
    bool OpenUrl(std::string_view url) override {
        openedUrls.emplace_back(url);
        return true;
    }
    bool OpenMail(std::string_view, std::string_view, std::string_view) override { return true; }
    void Quit() override {}
    void KeepScreenAwake(bool) override {}
    std::string ApplicationId() const override { return "com.varokgames.qelvo"; }
    std::string ApplicationVersion() const override { return "1.0.0"; }
    std::string PlatformName() const override { return "Android"; }
};

// One run of the start scene: made fresh for each case, so that nothing kept for a run (the profile,
// the pools) reaches the next.
class StartRun {
public:
    // A start scene goes on to the next scene well within this (the logo runs 1.6 s).
    static constexpr int kFramesToLeave = 240;

    StartRun() {
        prefs::SetCurrent(&store);
        device::SetCurrent(&phone);
        AnalyticsService::Install(&analytics);
        if (const auto defaults = engine::Assets::ReadText("settings.default.json")) configuration.LoadDefaultsText(*defaults);
        settings::SetCurrent(&configuration);
        if (const auto table = engine::Assets::ReadText("Localization/texts.tsv")) texts.LoadText(*table);
        const TextResourceLoader packedText = [](const std::string& path) { return engine::Assets::ReadText(path); };
        missions.SetCsvReader(CsvReader(packedText, Cryptography(configuration.GetString("dataTables.textKey"))));
        text::SetCurrentLocalization(&texts);
        StartManager::kept = {&days, &missions, nullptr};
        StartManager::launchRequest.reset();
        StartManager::rankingRefresh = {[](const Account&, DateTime, bool) { return false; }, [] {}};
        StartScene::Register();
        for (const char* scene : {StartManager::kGameScene, StartManager::kTitleScene}) {
            engine::Scenes::Register(scene, [this, scene] { ++loads[scene]; });
        }
        FirebaseMgr::Instance();
    }
    ~StartRun() {
        StartManager::rankingRefresh = StartRankingRefresh::OfRankingManager();
        StartManager::launchRequest.reset();
        StartManager::kept = {};
        text::SetCurrentLocalization(nullptr);
        AnalyticsService::Install(nullptr);
        device::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
        settings::SetCurrent(nullptr);
    }

    StartRun(const StartRun&) = delete;
    StartRun& operator=(const StartRun&) = delete;

    // A player who has played before: a stored record whose first start is behind them.
    void StoreReturningPlayer() {
        SaveData record;
        record.level = 6;
        record.firstAttendance = false;
        EXPECT_TRUE(store.SetBytes(SaveDataUtility::SaveDataKey, SaveDataUtility::Encode(record)));
    }

    void LoadStart() {
        // The consent scene before it has had the silent sign-in's answer (not signed in).
        Account::Instance()->m_TrygoogleloginEnd = true;
        engine::Scenes::LoadScene(std::string(StartScene::kName));
        world.RunFrames(1);
    }
    // Runs frames until the start scene has left (or `limit` frames have run).
    void RunUntilLeft(int limit = kFramesToLeave) {
        for (int frame = 0; frame < limit && engine::Scenes::ActiveSceneName() == StartScene::kName; ++frame) {
            world.RunFrames(1);
        }
    }
    void RunFrames(int count) { world.RunFrames(count); }
    StartManager* Manager() const {
        engine::Object* root = engine::FindObject("UI Root");
        return root != nullptr ? root->GetComponent<StartManager>() : nullptr;
    }
    bool TermsShown() const {
        engine::Object* terms = engine::FindObject("UI Root/Panel_Terms");
        return terms != nullptr && terms->ActiveSelf();
    }
    bool TickShown(const std::string& box) const {
        engine::Object* tick = engine::FindObject(std::string(StartScene::kTermsPath) + box + "/box/check");
        return tick != nullptr && tick->ActiveSelf();
    }
    int Events(std::string_view name) const {
        int count = 0;
        for (const std::string& call : analytics.calls) count += call == "event " + std::string(name) ? 1 : 0;
        return count;
    }

    engine::testing::TestEngine world;
    settings::Settings configuration;
    int Loads(const std::string& scene) { return loads[scene]; }

    prefs::MemoryPreferenceStore store;
    StartPhone phone;
    RecordingAnalytics analytics;
    text::Localization texts;
    GlobalVariables days;
    DBMgr missions;

private:
    std::map<std::string, int> loads;
};

}  // namespace testsupport
