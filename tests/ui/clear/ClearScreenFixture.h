#pragma once
// A world for the result screen: a UI root with the popups' templates and the game's texts, a
// memory profile store, and an ad service the test answers. Screens are made as the game scene
// makes them (GameClearPanel::Create) and stepped frame by frame on the headless clock.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/Account.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "ui/GameClearPanel.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/RewardObj.h"
#include "ui/result/ClearScreenAds.h"

// The ads as the test wants them: a rewarded video that is ready or not and pays or not, and an
// interstitial that answers at once, later (Answer) or never.
class ScriptedClearAds : public ClearScreenAds {
public:
    bool CheckRewardAD() override { return videoReady; }
    void ShowRewardAd(AdMgr::Callback answer, int spot) override {
        ++videos;
        EXPECT_EQ(spot, kPlus30Spot);
        if (videoPays) Account::Instance()->m_videoview_clear = true;
        answer(AdMgr::ADRewardType::Close);
    }
    void ShowInterstitial_Ad(AdMgr::Callback answer) override {
        ++interstitials;
        if (interstitialAnswersAtOnce) {
            answer(AdMgr::ADRewardType::Close);
        } else {
            pending = std::move(answer);
        }
    }
    void Destroy_banner() override { ++bannersTakenDown; }

    bool videoReady = false;
    bool videoPays = true;
    bool interstitialAnswersAtOnce = true;
    AdMgr::Callback pending;
    int videos = 0;
    int interstitials = 0;
    int bannersTakenDown = 0;
};

class ClearScreenTest : public ::testing::Test {
protected:
    ClearScreenTest() {
        prefs::SetCurrent(&store);
        world.Build([] { engine::CreateObject("UI Root")->AddComponent<ui::UIRoot>(); });
        RegisterPopupTemplates();
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        Account::Instance()->Last_ClearStageNum(20);
    }
    ~ClearScreenTest() override {
        text::SetCurrentLocalization(nullptr);
        prefs::SetCurrent(nullptr);
    }

    GameClearPanel* OpenScreen(int clearstar, int addstar, bool isclear, PlayMode mode, int score, int stage,
                               int before, int earlier, int pluscarat) {
        engine::Object* root = ui::UIRoot::List().front()->GetObject();
        screen = GameClearPanel::Create(*root);
        screen->ads = &ads;
        screen->SetCallback([this](MessageResult answer) { answers.push_back(answer); });
        screen->Open(clearstar, addstar, isclear, mode, score, stage, before, earlier, pluscarat);
        return screen;
    }

    engine::Object* Node(std::string_view path) const { return screen->GetObject()->Find("GameClear/" + std::string(path)); }
    bool Shown(std::string_view path) const {
        engine::Object* node = Node(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    std::string Text(std::string_view path) const {
        engine::Object* node = Node(path);
        const ui::Label* label = node != nullptr ? node->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "(no label at " + std::string(path) + ")";
    }
    int BankWidth(const char* gauge = "right/stage/Gage") const {
        if (!Shown(gauge)) return 0;
        return static_cast<int>(Node(gauge)->GetComponent<ui::Sprite>()->Width());
    }
    bool Unlocked(std::string_view path) const {
        engine::Object* node = Node(path);
        const ui::Collider* collider = node != nullptr ? node->GetComponent<ui::Collider>() : nullptr;
        return collider != nullptr && collider->IsEnabled();
    }
    // The reward popup when it is open.
    RewardObj* OpenReward() const {
        RewardObj* popup = screen->m_RewardObj.Get();
        return popup != nullptr && popup->IsOpened() ? popup : nullptr;
    }
    std::string RewardTitle() const {
        RewardObj* popup = OpenReward();
        return popup != nullptr && popup->RewardLabel_shadow != nullptr ? popup->RewardLabel_shadow->Text() : "(closed)";
    }
    // Frames until `done` holds; the seconds it took, or -1 after `limit` seconds.
    float SecondsUntil(const std::function<bool()>& done, float limit = 6.0f) {
        float waited = 0.0f;
        while (!done()) {
            if (waited > limit) return -1.0f;
            ui::StepFrames(1);
            waited += engine::Engine::kHeadlessFrameSeconds;
        }
        return waited;
    }

    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    text::Localization texts;
    ScriptedClearAds ads;
    GameClearPanel* screen = nullptr;
    std::vector<MessageResult> answers;
};
