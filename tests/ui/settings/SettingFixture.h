/*
 * Builds the world a settings test runs in and takes it down again. The SettingTest constructor
 * makes its members the current settings, store, device, audio, texts and games service, loads the
 * scene, and connects the account and the panel to them; the destructor clears those current
 * pointers before the members go. A test opens the panel with OpenPanel, taps its parts by path,
 * and reads the results from what the members recorded, such as events, reported, store and
 * service. Answers that would come late from the player or the service are kept as callbacks,
 * which the test runs when it chooses.
 */
#pragma once
// The settings' world: the lobby scene "Title" with a UI root over the board, the popups' templates
// and the game's texts, a stored profile, the sound manager over a recording audio backend, the
// reminders' calendar, a device whose network can be switched off, and the games service (the
// scripted one, whose saved-game answers can be held back) behind GooglePlayMgr.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/CloudSave.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "core/tables/MissionSource.h"
#include "core/time/GlobalVariables.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/device/DesktopDevice.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/TestApi.h"
#include "services/games/GamesService.h"
#include "services/games/GooglePlayMgr.h"
#include "services/games/ScriptedGamesService.h"
#include "tests/ui/ScreenCamera.h"
#include "ui/MessageBox.h"
#include "ui/popups/GamePopupPanel.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/settings/GameSettingPanel.h"
#include "ui/settings/SettingCloudSave.h"

namespace settings_test {

// Records each address instead of opening it, and answers the network question from a flag that a
// test can flip while the panel is open.
class SwitchableDevice : public device::DesktopDevice {
public:
    using DesktopDevice::DesktopDevice;
    bool IsInternetReachable() const override { return online; }
    bool OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    bool online = true;
    std::vector<std::string> opened;
};

// The scripted games service, with saved-game answers that can wait until the test lets them go.
class HeldGamesService : public games::ScriptedGamesService {
public:
    void Read(const games::SavedGame& game, ReadAnswer answer) override {
        if (!holdReads) return ScriptedGamesService::Read(game, std::move(answer));
        // The references end with the call, so the game is copied and the answer moved into the
        // closure. Running it moves the answer on, so a held read is run once, and a second read
        // held before that replaces the first.
        heldRead = [this, game, answer = std::move(answer)]() mutable { ScriptedGamesService::Read(game, std::move(answer)); };
    }
    void Commit(const games::SavedGame& game, games::Bytes bytes, RequestAnswer answer) override {
        if (!holdCommits) return ScriptedGamesService::Commit(game, std::move(bytes), std::move(answer));
        // The base class sees nothing of a held commit until the test runs it, and the bytes are
        // then still those handed over with the request.
        heldCommit = [this, game, bytes = std::move(bytes), answer = std::move(answer)]() mutable {
            ScriptedGamesService::Commit(game, std::move(bytes), std::move(answer));
        };
    }
    int CommitCount() const {
        int commits = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the blank keeps out longer names that begin with the same word.
        for (const std::string& call : Calls()) commits += call.rfind("Commit ", 0) == 0 ? 1 : 0;
        return commits;
    }

    bool holdReads = false;
    bool holdCommits = false;
    std::function<void()> heldRead;
    std::function<void()> heldCommit;
};

// StageClear rows 1..4 (stages 10, 50, 100, 200) and their CollectStar rows 2001..2004.
class MissionRows : public MissionSource {
public:
    MissionRows() {
        const int stages[] = {10, 50, 100, 200};
        // Three stars a stage keep the two tables in step: step 1 gives row 2 with 50 stages and
        // row 2002 with 150 stars.
        for (int step = 0; step < 4; ++step) {
            rows[1 + step] = {1 + step, 10, static_cast<int>(AchievementType::StageClear), stages[step]};
            rows[2001 + step] = {2001 + step, 10, static_cast<int>(AchievementType::CollectStar), stages[step] * 3};
        }
    }
    // An index past the last step, such as 5 or 2005, gives nullopt rather than an empty row.
    std::optional<AchievementRow> FindAchievement(int index) const override {
        const auto found = rows.find(index);
        if (found == rows.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<int, AchievementRow> rows;
};

}  // namespace settings_test

class SettingTest : public ::testing::Test {
protected:
    static constexpr const char* kPanelPath = "UI Root/Panel_Setting/";

    // The work is done here and not in SetUp, so that derived fixtures can already open the panel
    // in their member initialisers. The ASSERT macros cannot be used in a constructor, hence
    // EXPECT.
    SettingTest() {
        engine::MainLoopDispatcher::Clear();
        EXPECT_TRUE(configuration.Load(QELVO_ASSETS_DIR "/settings.default.json", "",
                                       [](const std::string&) -> std::optional<std::string> { return std::nullopt; }));
        settings::SetCurrent(&configuration);
        prefs::SetCurrent(&store);
        device::SetCurrent(&device);
        for (std::string_view clip : {"sound_btn_nomal", "sound_btn_cancel", "sound_popup"}) {
            sounds.AddClip("Audio/" + std::string(clip), 0.3);
        }
        audio::SetCurrent(&sounds);
        world.LoadScene("Title", [] { testsupport::BuildBoardBackdrop(18, 300.0f, 160.0f); });
        RegisterMessageBoxTemplate();
        RegisterPopupTemplates();
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        account = Account::Instance();
        account->profileSource = ProfileSource::FirstRun;
        account->links.missions = &missions;
        account->links.logEvent = [this](std::string_view name) { events.emplace_back(name); };
        account->links.currentLanguage = [this] { return texts.Language(); };
        account->links.localize = [this](std::string_view key) { return texts.Get(key); };
        account->Set_LocalLize();
        SoundManager::Instance()->Initialize();
        calendar.Initialize();
        // The permission request returns permissionAnswer at once and keeps both handlers, so a
        // test can play a player who answers later.
        GameSettingPanel::Use({&calendar, [this](GameSettingPanel::PermissionHandler granted,
                                                 GameSettingPanel::PermissionHandler denied) {
                                   grantLater = std::move(granted);
                                   denyLater = std::move(denied);
                                   return permissionAnswer;
                               }});
        games::GamesService::Install(&service);
        CloudSave::Install(GooglePlayMgr::Instance());
    }
    // This body runs before the members are destroyed, so the current pointers cleared here never
    // outlive what they point to.
    ~SettingTest() override {
        CloudSave::Install(nullptr);
        games::GamesService::Install(nullptr);
        GameSettingPanel::Use({});
        text::SetCurrentLocalization(nullptr);
        audio::SetCurrent(nullptr);
        device::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
        settings::SetCurrent(nullptr);
        engine::MainLoopDispatcher::Clear();
    }

    // Every call creates another panel, and "UI Root" must exist in the scene. The callback is set
    // after Open, so reported holds only answers given from then on.
    GameSettingPanel* OpenPanel() {
        GameSettingPanel* panel = GameSettingPanel::Create(*engine::FindObject("UI Root"));
        panel->Open();
        panel->SetCallback([this](MessageResult answer) { reported.push_back(answer); });
        ui::StepFrames(2);
        return panel;
    }
    static bool Tap(const std::string& part) { return ui::Click(std::string(kPanelPath) + part); }
    static std::string Base(std::string_view name) { return "Group_Content/Sprite_Background/" + std::string(name); }

    // The text and font size of a label under the panel.
    static ui::Label* LabelAt(const GameSettingPanel& panel, const std::string& path) {
        engine::Object* node = panel.GetObject()->Find(path);
        return node != nullptr ? node->GetComponent<ui::Label>() : nullptr;
    }
    // The body key of an open message popup, or "" when it is not open.
    static std::string ShownMessage(const engine::Ref<GamePopupPanel>& popup) {
        const GamePopupPanel* shown = popup.Get();
        if (shown == nullptr || !shown->IsOpened() || shown->bodytext_local == nullptr) return "";
        // Gives the key and not the text, so the checks hold whatever language is chosen.
        return shown->bodytext_local->key;
    }
    // How many writes one save of the profile makes.
    int WritesOfOneSave() {
        // Measured rather than assumed, so tests need not know how many writes a save is made of.
        // It really saves, so call it before noting the count for the step under test.
        const int before = store.WriteCount();
        SaveDataUtility::Save(*account);
        return store.WriteCount() - before;
    }

    settings::Settings configuration;
    prefs::MemoryPreferenceStore store;
    // Takes the address of configuration, which must therefore be declared before it.
    settings_test::SwitchableDevice device{&configuration};
    audio::RecordingAudioBackend sounds;
    text::Localization texts;
    settings_test::MissionRows missions;
    GlobalVariables calendar{[] { return DateTime::Calendar(2026, 12, 28); }};
    settings_test::HeldGamesService service;
    engine::testing::TestEngine world;
    Account* account = nullptr;
    std::vector<std::string> events;
    std::vector<MessageResult> reported;
    // The 0 used in the switch test is not the granted value: with it the switch stays off until
    // one of the handlers below is run.
    int permissionAnswer = GameSettingPanel::kPermissionGranted;
    GameSettingPanel::PermissionHandler grantLater;
    GameSettingPanel::PermissionHandler denyLater;
};
