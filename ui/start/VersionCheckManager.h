#pragma once
// VersionCheckManager: the controller of the first scene of every run ("VersionCheck"). It fits the
// layout to the screen's safe area, picks the UI language from the device locale and, when the
// device is online, asks the ranking server whether this version of the game may still be used
// while the checking line counts its dots. A refused version gets the one-button popup, which opens
// the game's store page and quits; every other ending (accepted, no answer, offline) loads the
// consent scene "Start_gdpr".
//
// The check ends when the ranking manager clears Account::m_Receive_First_ConnectServer, which it
// always does; should that ever fail, the scene goes on after startScenes.versionCheckLimitSeconds
// of real time (20) with a warning.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ui {
class Label;
class UIRoot;
}  // namespace ui

class VersionCheckManager : public engine::Component {
public:
    static constexpr std::string_view kCheckingTextKey = "rank16";
    static constexpr std::string_view kNextScene = "Start_gdpr";
    // Account::Connected_Server when the ranking server refused this version.
    static constexpr int kVersionRefused = 2;
    // The ranking answers are collected this often (game time).
    static constexpr float kPollSeconds = 0.1f;
    // The checking line shows its text alone, then with one, two and three dots, each for this long
    // (real time), and starts over.
    static constexpr float kDotSeconds = 0.5f;
    static constexpr int kDotSteps = 4;

    // The exchange with the ranking server as the scene drives it: the ranking manager's version
    // check and the client's delivery of its answers, unless a test puts its own in their place
    // before the scene begins.
    struct ServerCheck {
        std::function<void()> start;  // raises Account::m_Receive_First_ConnectServer until it ends
        std::function<void()> poll;   // delivers what the server answered so far
    };
    ServerCheck serverCheck;

    // Set by the scene.
    engine::Ref<ui::UIRoot> m_uiroot;
    engine::Ref<engine::Object> m_OnePopup;  // parked away from its parent's origin until shown
    engine::Ref<ui::Label> m_LoadingLabel;

    // Real time since the checking line's dots last started over.
    float m_LoadingTotalSec = 0.0f;
    // The localisation key of the checking line.
    std::string loading_message;

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;

    // The popup's button: the game's store page, then the game quits.
    void ClickBtn();

    // From API level 35 on, a safe area lower than the screen shrinks the layout into it.
    void Calculate_SafeArea();
    // Account::DeviceLanguage from the locale's country, and the UI language by the device rule.
    void CheckLanguage();

    bool IsPopupShown() const;

private:
    engine::Routine SceneToGame();
    engine::Routine SceneToGame2();
    void ShowPopup();
    std::string CheckingText() const;
};
