#pragma once
// StartManager: the controller of the start scene "Start". It shows the logo, holds it at 0.5 s
// while two routines run side by side: the data loader (ProfileLoader) fills the profile, and the
// service loader (StartBtn_Ani) waits for the profile and then starts the run's services one step
// after another, 0.1 s of game time apart. When the services are up the logo plays on; at its end
// a player on a Korean device who has not yet accepted the terms answers the terms popup, and the
// scene leaves once (StartNext): a fresh profile goes straight to stage 1, any other to "Title",
// and a launch request from the command line goes where it asks.

#include <functional>
#include <optional>

#include "core/time/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/start/ProfileLoader.h"

class Account;
class DBMgr;
class GlobalVariables;
class StoreManager;

namespace engine {
class Animation;
class Object;
}  // namespace engine
namespace ui {
class ScrollView;
class UIRoot;
}  // namespace ui

// The run's kept objects that the service loader starts, made by the app before the first scene
// (tests install their own). A missing one is named in the log and its step skipped.
struct StartKeptObjects {
    GlobalVariables* globalVariables = nullptr;
    DBMgr* missions = nullptr;
    StoreManager* store = nullptr;
};

// Where the command line asked the run to go (a stage, or a mode): StartNext goes there in place of
// its own choice.
struct StartLaunchRequest {
    int gameMode = 0;  // the stored number of the play mode
    int stage = 1;
};

// The silent rank-list refresh as the service loader asks for it: whether it is due, and the send,
// which clears Account::isSendRankingList on every ending (the ranking manager's own by default).
struct StartRankingRefresh {
    std::function<bool(const Account&, DateTime now, bool online)> isDue;
    std::function<void()> send;
    static StartRankingRefresh OfRankingManager();
};

class StartManager : public engine::Component {
public:
    using KeptObjects = StartKeptObjects;
    static inline KeptObjects kept;
    using LaunchRequest = StartLaunchRequest;
    static inline std::optional<LaunchRequest> launchRequest;
    static inline StartRankingRefresh rankingRefresh = StartRankingRefresh::OfRankingManager();

    static constexpr const char* kLogoClip = "start_sound";
    static constexpr float kLogoHoldSeconds = 0.5f;
    static constexpr float kLogoSeconds = 1.6f;
    static_assert(kLogoSeconds > kLogoHoldSeconds, "the logo must run past its hold, or the loaders never start");
    static constexpr float kStepSeconds = 0.1f;
    // The data loader ends every path itself; this only keeps a broken one from holding the logo.
    static constexpr float kProfileWaitLimitSeconds = 90.0f;
    static constexpr const char* kGameScene = "Game";
    static constexpr const char* kTitleScene = "Title";

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;

    // The terms popup's controls.
    void OnTermsDefault();
    void OnPrivacyDefault();
    void OpenLink_policyko();
    void OpenLink_serviceko();
    void Scroll_Term(float value);
    void Scroll_Privacy(float value);
    // Where a scroll bar's value puts its thumb (local y).
    static float ThumbY(float value);

    engine::Ref<ui::UIRoot> m_uiroot;
    engine::Ref<engine::Animation> m_CI_ani;
    int m_ci_loadstate = 0;  // 0 logo running, 1 held while the loaders run, 2 services up
    bool load1_end = false;
    bool load2_end = false;
    bool scene_pass = false;
    // The popup's button sounds follow the effect switch (set by the service loader).
    float m_buttonVolume = 1.0f;
    engine::Ref<engine::Object> m_termsObj;
    bool m_IsTerms = false;
    bool m_IsPrivacy = false;
    engine::Ref<ui::ScrollView> m_scroll_term;
    engine::Ref<ui::ScrollView> m_scroll_privacy;
    // How far each text's content can scroll (its height past the visible part).
    float m_scroll_term_travel = 0.0f;
    float m_scroll_privacy_travel = 0.0f;
    engine::Ref<engine::Object> m_scroll_term_bar;
    engine::Ref<engine::Object> m_scroll_privacy_bar;
    ProfileLoader loader;

private:
    void Play_StartBtn_Ani();
    engine::Routine StartBtn_Ani();
    engine::Routine WaitForProfile();
    void StartNext();
    void ShowTick(const char* box, bool shown);
    void PlayButtonSound() const;
    void FollowScrollBars();
};
