#pragma once
// The continue offer on its own over the game's board: the ad manager on a fake ad network with a
// rewarded video and a rewarded interstitial loaded (a test takes either away), the popups' and the
// ranking's screens, the game's texts, the recording analytics, and the offer made under the UI
// root with every answer it gives recorded.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/profile/SaveDataUtility.h"
#include "platform/engine/Object.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TestApi.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/analytics/RecordingAnalytics.h"
#include "tests/services/ads/AdsRig.h"
#include "tests/ui/ScreenCamera.h"
#include "ui/GameResultPanel.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/ranking/RankingScreenPanels.h"

class OfferTest : public ::testing::Test {
protected:
    static constexpr std::string_view kOfferPath = "UI Root/Panel_GameResult/";

    OfferTest() {
        AnalyticsService::Install(&analytics);
        RankingScreens::Install(&rankingScreens);
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        rig.world.Build([] { testsupport::BuildBoardBackdrop(24, 420.0f, 140.0f); });
        RegisterPopupTemplates();
        rig.Profile().profileSource = ProfileSource::FirstRun;  // the profile may be stored
        FirebaseMgr::Instance();
        rig.Started();
        EXPECT_TRUE(rig.ads.CompleteLoad(Kind::Rewarded));
        EXPECT_TRUE(rig.ads.CompleteLoad(Kind::RewardedInterstitial));
        offer = GameResultPanel::Create(*engine::FindObject("UI Root"));
        analytics.calls.clear();
    }
    ~OfferTest() override {
        text::SetCurrentLocalization(nullptr);
        RankingScreens::Install(nullptr);
        AnalyticsService::Install(nullptr);
    }

    // The rewarded video (and the rewarded interstitial) there to show, or not.
    void VideoReady(bool ready) { rig.ads.LastAd(Kind::Rewarded)->showable = ready; }
    void InterstitialHeld(bool held) { rig.ads.LastAd(Kind::RewardedInterstitial)->showable = held; }

    // Opened as the game opens it, `carats` in the player's pocket; `settled`: its fade-in has run
    // (a finger can reach it), else not a frame has passed.
    void Open(int continues, int carats = 0, bool settled = true) {
        rig.Profile().m_myqelvo = carats;
        offer->Open(0, continues, true);
        offer->SetCallback([this](MessageResult answer) { answers.push_back(answer); });
        if (settled) ui::StepSeconds(0.25f);
    }

    // Shown, and its touch on (the button's collider).
    bool Touchable(std::string_view path) const {
        engine::Object* found = engine::FindObject(std::string(kOfferPath) + std::string(path));
        const ui::Button* button = found != nullptr ? found->GetComponent<ui::Button>() : nullptr;
        return button != nullptr && found->ActiveInHierarchy() && button->IsColliderEnabled();
    }
    static bool Shown(std::string_view path) {
        const engine::Object* found = engine::FindObject(std::string(kOfferPath) + std::string(path));
        return found != nullptr && found->ActiveInHierarchy();
    }
    static std::string Text(std::string_view path) {
        const engine::Object* found = engine::FindObject(std::string(kOfferPath) + std::string(path));
        const ui::Label* label = found != nullptr ? found->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "(none)";
    }
    // A finger on the button: refused when it is hidden, covered or its touch is off.
    static bool Tap(std::string_view path) { return ui::Click(std::string(kOfferPath) + std::string(path)); }

    // The ad on screen ends (watched to its reward or not, as rig.ads was told before it showed);
    // its answer is read.
    void FinishAd() {
        rig.ads.DeliverEvents();
        ui::StepFrames(3);
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& call : analytics.calls) {
            if (call.rfind("event ", 0) == 0) events.push_back(call.substr(6));
        }
        return events;
    }
    static int StoredCarats() { return SaveDataUtility::Load(SaveDataUtility::SaveDataKey).record.qelvoCounts; }

    RecordingAnalytics analytics;
    RankingScreenPanels rankingScreens;
    text::Localization texts;
    AdsRig rig;
    GameResultPanel* offer = nullptr;
    std::vector<MessageResult> answers;
};
