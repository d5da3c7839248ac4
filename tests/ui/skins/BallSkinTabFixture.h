#pragma once
// The shop's balls tab on its own: a page under a UI root with the tab built on it, a shop that
// records what the tab asks of it, a stored profile, the recording analytics and sound.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/analytics/RecordingAnalytics.h"
#include "ui/shop/BallSkinTab.h"

class RecordingShop : public BallSkinTab::Host {
public:
    void ChangeTab_1() override { ++caratTabShown; }
    void ShowBalance() override { ++balanceShown; }
    int caratTabShown = 0;
    int balanceShown = 0;
};

class BallSkinTabTest : public ::testing::Test {
protected:
    BallSkinTabTest() {
        prefs::SetCurrent(&store);
        settings::SetCurrent(&configuration);
        AnalyticsService::Install(&analytics);
        for (std::string_view clip : {"sound_btn_nomal", "sound_shop_ball_sell"}) {
            sounds.AddClip("Audio/" + std::string(clip), 0.3);
        }
        audio::SetCurrent(&sounds);
        world.Build([this] {
            engine::Object* root = engine::CreateObject("UI Root");
            root->AddComponent<ui::UIRoot>();
            page = engine::CreateObject("Grid_Item3", root);
        });
        Account* account = Account::Instance();
        account->LoadStoredProfile(DateTime::UtcNow());
        SoundManager::Instance()->Initialize();
        FirebaseMgr::Instance();
        world.RunFrames(1);  // the analytics service starts
        tab = BallSkinTab::Build(*page, shop);
        analytics.calls.clear();
        sounds.ClearCalls();
    }
    ~BallSkinTabTest() override {
        audio::SetCurrent(nullptr);
        AnalyticsService::Install(nullptr);
        settings::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // A profile with `carats`, the balls `owned` and `inUse` chosen, stored as it stands.
    static void Profile(int carats, std::initializer_list<int> owned, int inUse) {
        Account& account = *Account::Instance();
        for (const BallSkin& skin : BallSkin::All()) skin.Owned(account) = false;
        for (int code : owned) BallSkin::Of(code)->Owned(account) = true;
        account.m_myqelvo = carats;
        account.m_use_millile = inUse;
        account.m_shopbuyqelvo = false;
        SaveDataUtility::Save();
    }

    // The tab as the shop shows it when the player picks it.
    void ShowTab() {
        tab->Setting_Tab3_Init();
        tab->Setting_Tab3_Default();
        const int inUse = Account::Instance()->m_use_millile;
        tab->Setting_Tab3(inUse, inUse);
    }

    // A tap on the ball's button, through the button's own click list.
    void Press(int code) {
        engine::Object* button = page->Find(BallSkin::Of(code)->ButtonPath());
        ASSERT_NE(button, nullptr) << code;
        ui::RunClickList(button->GetComponent<ui::Button>()->onClick);
    }

    // Which of the ball's three marks show: price, owned, in use ("P", "O", "U" or "-").
    std::string Marks(int code) const {
        engine::Object* ani = page->Find(BallSkin::Of(code)->ButtonPath() + "/ani");
        std::string shown;
        for (const auto& [path, letter] : {std::pair{"img", 'P'}, {"possession", 'O'}, {"use", 'U'}}) {
            engine::Object* mark = ani != nullptr ? ani->Find(path) : nullptr;
            shown += mark != nullptr && mark->ActiveSelf() ? letter : '-';
        }
        return shown;
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& call : analytics.calls) {
            if (call.rfind("event ", 0) == 0) events.push_back(call.substr(6));
        }
        return events;
    }

    std::size_t Played(std::string_view clip) const {
        return sounds.CallsOf(audio::AudioCall::Action::Play, "Audio/" + std::string(clip)).size();
    }

    static SaveData Stored() { return SaveDataUtility::Load(SaveDataUtility::SaveDataKey).record; }

    prefs::MemoryPreferenceStore store;
    settings::Settings configuration;
    RecordingAnalytics analytics;
    audio::RecordingAudioBackend sounds;
    engine::testing::TestEngine world;
    RecordingShop shop;
    engine::Object* page = nullptr;
    BallSkinTab* tab = nullptr;
};
