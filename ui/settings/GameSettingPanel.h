#pragma once
// GameSettingPanel: the lobby's settings (sound, notifications, language, cloud save and load, the
// support code, the policy links, the version). It is a child of the lobby, made with it and opened
// by its settings button; it closes at once and reports Yes, or ReturnLobbyScene while still open
// when a support reward changed the player's progress (the lobby then reloads itself).
//
// The cloud save is SettingCloudSave (on the same object), the support rewards SupportReward, the
// language pick LanguageChoice; the tree is setting_template's.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/framework/Panel.h"

namespace engine {
class Object;
}
namespace ui {
class Label;
class Toggle;
}  // namespace ui
class GlobalVariables;
class GamePopupPanel;
class GamePopupPurchasePanel;
class SettingCloudSave;

class GameSettingPanel : public ResultPanel {
public:
    static constexpr std::string_view kName = "Panel_Setting";
    // Message popup code when no support reward is there.
    static constexpr int kNoRewardPopup = 10;

    // Answers of a notification permission request: granted or denied at once; any other answer
    // means the question is on screen and one of the handlers gets the answer later.
    static constexpr int kPermissionGranted = 1;
    static constexpr int kPermissionDenied = 2;
    using PermissionHandler = std::function<void(std::string permission)>;
    using PermissionRequest = std::function<int(PermissionHandler granted, PermissionHandler denied)>;

    // What the panel needs of the app.
    struct Links {
        // The owner of the notification switch; nullptr: the switch only shows.
        GlobalVariables* calendar = nullptr;
        // Asks the device for the permission to post notifications; empty where none is needed
        // (the desktop): then it counts as granted at once.
        PermissionRequest requestNotificationPermission;
    };
    static void Use(Links links);

    // The panel, made under `lobby` (hidden until opened).
    static GameSettingPanel* Create(engine::Object& lobby);

    void OnCreate() override;
    bool Open() override;
    // The immediate close; it always reports Yes.
    bool Close() override;

    // Called when the sound switch changed (the lobby's hint finger follows the effect sound).
    std::function<void()> onSoundChanged;

    // ---- The buttons ----
    void OnClickResume();
    // The arguments are not used: each switch goes by what is stored.
    void OnClickMusic(bool state);
    void OnClickAlarm(bool state);
    void OnClickReview();
    void OnClickGDPR_Popup();
    void OnShareBtn();
    void OnEmailBtn();
    // The customer-service rewards for the player's support id, once per opening.
    void CheckReward();
    void LinkAchieveMent();
    void LinkLeaderBoard();
    void SaveData();
    // The restore group is hidden at every opening; the handler stays for the platforms that show it.
    void RestorePurchases();
    void OnClickLanguage(std::string_view languageKey);

    // The support stage reward: stages 1..stage cleared with three stars (1..12000 only).
    bool CS_StageChange(int stage);
    void PermissionCallbacks_PermissionGranted(std::string permission);
    void PermissionCallbacks_PermissionDenied(std::string permission);

    SettingCloudSave* CloudSaveFlow() const { return cloudSave.Get(); }

    // ---- What the panel shows ----
    engine::Object* musicimg = nullptr;
    engine::Object* musicimg_off = nullptr;
    engine::Object* alarmimg = nullptr;
    engine::Object* alarmimg_off = nullptr;
    ui::Toggle* sfxToggle = nullptr;
    ui::Toggle* sfxToggle_alarm = nullptr;
    ui::Label* version = nullptr;
    ui::Label* csname = nullptr;
    engine::Object* csname_title = nullptr;
    bool check_clickcsreward = false;
    engine::Object* review_btn = nullptr;
    engine::Object* gdpr_btn = nullptr;
    engine::Object* m_Purchaserestore = nullptr;
    bool is_CS_StageChange = false;

    engine::Ref<GamePopupPanel> m_PopupPanel;
    engine::Ref<GamePopupPurchasePanel> m_PopupPurchasePanel;

private:
    void PlaceBelowSquareBanner();
    void ShowSwitch(engine::Object* on, engine::Object* off, ui::Toggle* toggle, bool value);
    void SwitchAlarm(bool on, bool logEvent);
    void ShowNoReward(bool withCallback);
    void ShowRewards(const std::string& text);
    // Marks the chosen language's button.
    void ShowLanguage();
    void Bind(std::string_view path, std::function<void(GameSettingPanel&)> handler);

    engine::Ref<SettingCloudSave> cloudSave;
};
