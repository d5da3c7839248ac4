#pragma once
// The pause menu on its node under a UI root, as the game scene makes it, with the popups'
// templates, the game's texts, a loaded profile, recorded analytics and an ad network whose
// interstitial is loaded and answers only when the test delivers its events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "core/time/DateTime.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/text/Localization.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "play/screens/PauseScreen.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/analytics/RecordingAnalytics.h"
#include "tests/services/ads/AdsRig.h"
#include "ui/GamePausePanel.h"
#include "ui/framework/PanelManager.h"
#include "ui/pause/GameHelpPanel.h"
#include "ui/popups/PopupTemplates.h"

class PauseMenuTest : public ::testing::Test {
protected:
    static constexpr const char* kCard = "Group_Content/Sprite_Background/";
    static constexpr const char* kConfirmation = "Panel_exit/Group_Content/Sprite_Background/";

    PauseMenuTest() {
        rig.world.Build([] { engine::CreateObject("UI Root")->AddComponent<ui::UIRoot>(); });
        RegisterPopupTemplates();
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        AnalyticsService::Install(&analytics);
        FirebaseMgr::Instance()->Initialize();
        account = Account::Instance();
        account->LoadStoredProfile(DateTime::UtcNow());
        account->score_label_stage_key = "Stage";
        rig.StartedWithAllAds();
        LoadInterstitial();

        engine::Object* node = engine::CreateObject(std::string(GamePausePanel::kName), engine::FindObject("UI Root"));
        node->SetActive(false);
        screen = GamePausePanel::Create(*node);
        menu = node->GetComponent<GamePausePanel>();
    }
    ~PauseMenuTest() override {
        AnalyticsService::Install(nullptr);
        text::SetCurrentLocalization(nullptr);
    }

    // The interstitial is asked for and loaded.
    void LoadInterstitial() {
        AdMgr::Instance()->ReLoadInterstitial_Ad();
        rig.ads.CompleteAllLoads();
        rig.world.RunFrames(1);
    }
    // Opened as the game opens it, with a callback that records every answer.
    void Opened(int stage = 30, PlayMode mode = PlayMode::Stage) {
        screen->Open(stage, mode);
        screen->SetCallback([this](MessageResult answer) { answers.push_back(answer); });
        analytics.calls.clear();
    }
    // The confirmation of `button` shown and its lock over.
    void Confirming(const char* button) {
        ASSERT_TRUE(ui::Click(std::string("UI Root/Panel_GamePause/") + kCard + button));
        ui::StepSeconds(GamePausePanel::kLockSeconds + 0.1f);
    }
    bool ClickOk() { return ui::Click(std::string("UI Root/Panel_GamePause/") + kConfirmation + "Button_ok"); }

    engine::Object* Node(const std::string& path) const { return menu->GetObject()->Find(path); }
    std::string TextAt(const std::string& path) const { return Node(path)->GetComponent<ui::Label>()->Text(); }
    bool Shown(const std::string& path) const {
        engine::Object* node = Node(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& call : analytics.calls) {
            if (call.rfind("event ", 0) == 0) events.push_back(call.substr(6));
        }
        return events;
    }
    int InterstitialShows() const { return rig.ads.Shows(FakeAdsSdk::Kind::Interstitial); }
    static int Pauses() { return TimeManager::Instance()->GetPauseCount(); }

    AdsRig rig;
    text::Localization texts;
    RecordingAnalytics analytics;
    Account* account = nullptr;
    PauseScreen* screen = nullptr;
    GamePausePanel* menu = nullptr;
    std::vector<MessageResult> answers;
};
