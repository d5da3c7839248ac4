/*
 * Drives the settings card that lives under the lobby. Create builds the tree, OnCreate finds its
 * parts and ties the buttons to handlers, and Open brings those parts in line with the stored
 * state: sound, alarm, player id, consent and language. The two switches flip what is stored and
 * ignore the value the toggle reports. The reward button leads from CheckReward to a popup, whose
 * callback may send the lobby into a reload. Links given through Use are read when they are
 * needed, so without a calendar the alarm switch has nothing to store.
 */
#include "ui/settings/GameSettingPanel.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/time/GlobalVariables.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "services/ads/AdMgr.h"
#include "services/consent/Admgr_UMP.h"
#include "services/consent/ConsentModule.h"
#include "services/games/GooglePlayMgr.h"
#include "services/share/EmailButton.h"
#include "services/share/SharingButton.h"
#include "services/store/BillingMgr.h"
#include "services/store/StoreManager.h"
#include "ui/framework/BandFit.h"
#include "ui/framework/CardParts.h"
#include "ui/framework/PanelUtility.h"
#include "ui/popups/AnalyticsEvent.h"
#include "ui/popups/GamePopupPanel.h"
#include "ui/popups/GamePopupPurchasePanel.h"
#include "ui/popups/PopupSound.h"
#include "ui/settings/LanguageChoice.h"
#include "ui/settings/SettingCloudSave.h"
#include "ui/settings/SettingTemplate.h"
#include "ui/settings/SupportReward.h"
#include "ui/settings/SupportStageChange.h"

namespace {

using engine::Object;

// One static set, made at the first call and shared by all panels. Open and the handlers take the
// links from here afresh, so a later Use takes effect at the next opening or press.
GameSettingPanel::Links& InstalledLinks() {
    static GameSettingPanel::Links links;
    return links;
}

template <typename T>
T* ComponentAt(Object& root, std::string_view path) {
    Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// The scene whose lobby shows the hint finger that follows the sound switch.
constexpr std::string_view kLobbyScene = "Title";

}  // namespace

void GameSettingPanel::Use(Links links) { InstalledLinks() = std::move(links); }

GameSettingPanel* GameSettingPanel::Create(Object& lobby) {
    Object* tree = setting_template::Build(&lobby);
    // SettingCloudSave goes on before the panel because the panel's OnCreate fetches it with
    // GetComponent; in the other order cloudSave could stay empty and the cloud button would do
    // nothing.
    tree->AddComponent<SettingCloudSave>();
    return tree->AddComponent<GameSettingPanel>();
}

// Adds to the button's click list without replacing entries that are already there. A missing
// button is only logged, so the other buttons still work.
void GameSettingPanel::Bind(std::string_view path, std::function<void(GameSettingPanel&)> handler) {
    auto* button = ComponentAt<ui::Button>(*GetObject(), path);
    if (button == nullptr) {
        logging::Warning("GameSettingPanel > no button at {0}", path);
        return;
    }
    // The click entry may outlive the panel, so it holds a Ref and looks the panel up at each
    // press; a raw pointer could then lead to a destroyed object.
    engine::Ref<GameSettingPanel> self = this;
    button->onClick.push_back(ui::ClickEntry::Call([self, handler = std::move(handler)] {
        if (GameSettingPanel* panel = self.Get()) handler(*panel);
    }));
}

void GameSettingPanel::OnCreate() {
    ResultPanel::OnCreate();
    using namespace setting_template;
    Object& root = *GetObject();
    const std::string sound(kSoundToggle);
    const std::string notice(kNoticeToggle);
    sfxToggle = ComponentAt<ui::Toggle>(root, sound);
    musicimg = root.Find(sound + std::string(kOnImage));
    musicimg_off = root.Find(sound + std::string(kOffImage));
    sfxToggle_alarm = ComponentAt<ui::Toggle>(root, notice);
    alarmimg = root.Find(notice + std::string(kOnImage));
    alarmimg_off = root.Find(notice + std::string(kOffImage));
    version = ComponentAt<ui::Label>(root, Part(kVersion));
    csname = ComponentAt<ui::Label>(root, Part(kRewardId));
    csname_title = root.Find(Part(kRewardTitle));
    review_btn = root.Find(Part(kReview));
    gdpr_btn = root.Find(Part(kGdpr));
    m_Purchaserestore = root.Find(Part(kRestore));
    cloudSave = root.GetComponent<SettingCloudSave>();

    engine::Ref<GameSettingPanel> self = this;
    if (sfxToggle != nullptr) {
        sfxToggle->onChange.push_back([self](bool state) {
            if (GameSettingPanel* panel = self.Get()) panel->OnClickMusic(state);
        });
    }
    if (sfxToggle_alarm != nullptr) {
        sfxToggle_alarm->onChange.push_back([self](bool state) {
            if (GameSettingPanel* panel = self.Get()) panel->OnClickAlarm(state);
        });
    }
    Bind(kClosePath, [](GameSettingPanel& panel) { panel.OnClickResume(); });
    Bind(Part(kReview), [](GameSettingPanel& panel) { panel.OnClickReview(); });
    Bind(Part(kGdpr), [](GameSettingPanel& panel) { panel.OnClickGDPR_Popup(); });
    Bind(Part(kShare), [](GameSettingPanel& panel) { panel.OnShareBtn(); });
    Bind(Part(kEmail), [](GameSettingPanel& panel) { panel.OnEmailBtn(); });
    Bind(Part(kReward), [](GameSettingPanel& panel) { panel.CheckReward(); });
    Bind(Part(kAchievement), [](GameSettingPanel& panel) { panel.LinkAchieveMent(); });
    Bind(Part(kLeaderboard), [](GameSettingPanel& panel) { panel.LinkLeaderBoard(); });
    Bind(Part(kCloud), [](GameSettingPanel& panel) { panel.SaveData(); });
    Bind(Part(kRestore), [](GameSettingPanel& panel) { panel.RestorePurchases(); });
    for (const LanguageOption& option : LanguageChoice::kOptions) {
        // The key is captured as a view, which stays valid because kOptions is a constexpr array
        // over string literals.
        Bind(LanguageButton(option.key), [key = option.key](GameSettingPanel& panel) { panel.OnClickLanguage(key); });
    }
}

// The lobby puts the square banner up as the settings open: the card goes into the space below it.
void GameSettingPanel::PlaceBelowSquareBanner() {
    engine::Object* content = GetObject()->Find(std::string(setting_template::kContent));
    if (content == nullptr) return;
    // The card's edges are passed as plus and minus half its height, counted from its centre: a
    // height of 1000 would give 500 and -500. Without an AdMgr the banner counts as not shown.
    const float half = setting_template::kCardHeight / 2.0f;
    const band_fit::Fit fit = band_fit::BelowSquareBanner(AdMgr::Exists() && AdMgr::Instance()->m_Squarebanner_ison,
                                                          GetObject()->GetComponentInParent<ui::UIRoot>(), half, -half);
    content->SetLocalPosition({0.0f, fit.y, 0.0f});
    content->SetLocalScale({fit.scale, fit.scale, 1.0f});
    // The card grows in to its size: to the fitted one.
    if (auto* grow = content->GetComponent<ui::TweenScale>()) {
        // With a fitted scale of 0.8 the growth runs from 0.8 times kGrowFrom up to 0.8; an end
        // value of 1 would undo the fit.
        grow->from = {card_parts::kGrowFrom * fit.scale, card_parts::kGrowFrom * fit.scale, 1.0f};
        grow->to = {fit.scale, fit.scale, 1.0f};
    }
}

// Refreshes the parts only after the base class has agreed to open. If it refuses, the method
// leaves before the opening sound, the labels and the reward flags are touched.
bool GameSettingPanel::Open() {
    result = MessageResult::Yes;
    if (!ResultPanel::Open()) return false;
    popup_sound::Opened();
    PlaceBelowSquareBanner();

    const bool musicOn = SoundManager::Exists() ? SoundManager::Instance()->IsMusicOn() : true;
    ShowSwitch(musicimg, musicimg_off, sfxToggle, musicOn);
    const GlobalVariables* calendar = InstalledLinks().calendar;
    ShowSwitch(alarmimg, alarmimg_off, sfxToggle_alarm, calendar != nullptr && calendar->IsAlarmOn());

    if (version != nullptr) version->SetText("V" + device::Current().ApplicationVersion());
    // An empty id leaves the id label blank and the title at y 0. With the id "A1" the label reads
    // "ID: A1" and the title moves to kRewardTitleWithIdY.
    const std::string& id = Account::Instance()->UserID();
    if (csname != nullptr) csname->SetText(id.empty() ? std::string() : "ID: " + id);
    if (csname_title != nullptr) {
        csname_title->SetLocalPosition(
            {setting_template::kRewardTitleX, id.empty() ? 0.0f : setting_template::kRewardTitleWithIdY, 0.0f});
    }

    // The two buttons exclude each other: the review button shows unless a consent module is
    // installed and reports that privacy options are required, and then the privacy button shows
    // instead.
    const ConsentModule* consent = ConsentModule::Installed();
    const bool privacyOptions = consent != nullptr && consent->PrivacyOptionsRequired();
    if (review_btn != nullptr) review_btn->SetActive(!privacyOptions);
    if (gdpr_btn != nullptr) gdpr_btn->SetActive(privacyOptions);

    // A new opening allows one new reward request, and a stage change from an earlier opening no
    // longer sets off the lobby reload.
    check_clickcsreward = false;
    is_CS_StageChange = false;
    if (m_Purchaserestore != nullptr) m_Purchaserestore->SetActive(false);
    ShowLanguage();
    return true;
}

bool GameSettingPanel::Close() {
    result = MessageResult::Yes;
    return ResultPanel::Close();
}

void GameSettingPanel::OnClickResume() {
    if (!IsOpened()) return;
    Close();
    popup_sound::Cancelled();
}

// Puts a switch's two images and its toggle into one state, with one image active at a time. The
// toggle must take the value without raising onChange: OnClickMusic calls this before it changes
// the SoundManager, so a notice from here would start it again with the old value.
void GameSettingPanel::ShowSwitch(Object* on, Object* off, ui::Toggle* toggle, bool value) {
    if (on != nullptr) on->SetActive(value);
    if (off != nullptr) off->SetActive(!value);
    if (toggle != nullptr) toggle->Set(value, false);
}

// The stored music state decides the direction, and music and effects then change together: with
// music on, one press turns both off.
void GameSettingPanel::OnClickMusic(bool /*state*/) {
    SoundManager* sound = SoundManager::Instance();
    if (sound->IsMusicOn()) {
        LogPopupEvent("Sound_Off");
        ShowSwitch(musicimg, musicimg_off, sfxToggle, false);
        sound->TurnMusicOff();
        sound->TurnEffectOff();
    } else {
        LogPopupEvent("Sound_On");
        ShowSwitch(musicimg, musicimg_off, sfxToggle, true);
        sound->TurnMusicOn(false);
        sound->TurnEffectOn();
    }
    popup_sound::Confirmed();
    if (onSoundChanged && engine::Scenes::ActiveSceneName() == kLobbyScene) onSoundChanged();
}

// Common end of the alarm paths, so that picture, calendar and sound stay in step. logEvent is
// false for a denial, because the player pressed to turn the alarm on and Alarm_Off would record a
// choice that was not made.
void GameSettingPanel::SwitchAlarm(bool on, bool logEvent) {
    if (logEvent) LogPopupEvent(on ? "Alarm_On" : "Alarm_Off");
    ShowSwitch(alarmimg, alarmimg_off, sfxToggle_alarm, on);
    if (GlobalVariables* calendar = InstalledLinks().calendar) {
        if (on) {
            calendar->AlarmOn();
        } else {
            calendar->AlarmOff();
        }
    }
    popup_sound::Confirmed();
}

// Switching off needs no permission and takes effect at once. Switching on goes through the
// request: 1 turns the alarm on, 2 stores it as off, and any other answer leaves the switch
// showing off until one of the two handlers runs.
void GameSettingPanel::OnClickAlarm(bool /*state*/) {
    const GlobalVariables* calendar = InstalledLinks().calendar;
    if (calendar != nullptr && calendar->IsAlarmOn()) {
        SwitchAlarm(false, true);
        return;
    }
    // Until the device answers, the switch shows what is stored.
    ShowSwitch(alarmimg, alarmimg_off, sfxToggle_alarm, false);
    const PermissionRequest& request = InstalledLinks().requestNotificationPermission;
    if (!request) {
        SwitchAlarm(true, true);
        return;
    }
    engine::Ref<GameSettingPanel> self = this;
    const int answer = request(
        [self](std::string permission) {
            if (GameSettingPanel* panel = self.Get()) panel->PermissionCallbacks_PermissionGranted(std::move(permission));
        },
        [self](std::string permission) {
            if (GameSettingPanel* panel = self.Get()) panel->PermissionCallbacks_PermissionDenied(std::move(permission));
        });
    if (answer == kPermissionGranted) {
        SwitchAlarm(true, true);
    } else if (answer == kPermissionDenied) {
        SwitchAlarm(false, false);
    }
}

void GameSettingPanel::PermissionCallbacks_PermissionGranted(std::string permission) {
    logging::Info("GameSettingPanel > {0} granted", permission);
    SwitchAlarm(true, true);
}

void GameSettingPanel::PermissionCallbacks_PermissionDenied(std::string permission) {
    logging::Info("GameSettingPanel > {0} denied", permission);
    SwitchAlarm(false, false);
}

void GameSettingPanel::OnClickReview() {
    popup_sound::Confirmed();
    LogPopupEvent("btn_Review");
    const std::string link = settings::Current().GetString("store.appUrl");
    Account::Instance()->m_ad_ShowFullScreenAd_ison = true;
    // The empty test comes first so that OpenUrl is not called without an address; either failure
    // is only logged.
    if (link.empty() || !device::Current().OpenUrl(link)) {
        logging::Warning("GameSettingPanel > the store page \"{0}\" could not be opened", link);
    }
}

void GameSettingPanel::OnClickGDPR_Popup() {
    popup_sound::Confirmed();
    if (Admgr_UMP::Exists()) Admgr_UMP::Instance()->OpenPrivacyOptions();
}

void GameSettingPanel::OnShareBtn() {
    popup_sound::Confirmed();
    LogPopupEvent("btn_sharing_setting");
    if (AdMgr::Exists()) AdMgr::Instance()->appopening_share_click = true;
    SharingButton().shareText();
}

void GameSettingPanel::OnEmailBtn() {
    popup_sound::Confirmed();
    LogPopupEvent("btn_Email");
    EmailButton().OnClickEvent();
}

void GameSettingPanel::LinkAchieveMent() {
    popup_sound::Confirmed();
    GooglePlayMgr::Instance()->ShowAchievementUI();
}

void GameSettingPanel::LinkLeaderBoard() {
    popup_sound::Confirmed();
    GooglePlayMgr::Instance()->ShowLeaderboardUI();
}

// Plays no sound here because the cloud flow plays its own confirm sound and shows its own popups.
void GameSettingPanel::SaveData() {
    if (SettingCloudSave* flow = cloudSave.Get()) flow->SaveData();
}

void GameSettingPanel::RestorePurchases() {
    if (StoreManager* store = StoreManager::Instance()) store->RestorePurchases();
}

// Picking the language already in use stops after the click sound, which spares the relabelling
// and the profile save. ShowLanguage runs even if Choose refuses the key, since it marks the
// language the texts are really in.
void GameSettingPanel::OnClickLanguage(std::string_view languageKey) {
    popup_sound::Confirmed();
    if (languageKey == LanguageChoice::Current()) return;
    LanguageChoice::Choose(languageKey);
    ShowLanguage();
}

// Compares keys, not shown names: ID and IN both read "Bahasa Indonesia", and with IN current only
// the IN button turns blue.
void GameSettingPanel::ShowLanguage() {
    const std::string current = LanguageChoice::Current();
    for (const LanguageOption& option : LanguageChoice::kOptions) {
        Object* button = GetObject()->Find(setting_template::LanguageButton(option.key));
        if (button == nullptr) continue;
        const bool chosen = option.key == current;
        if (auto* face = button->GetComponent<ui::Sprite>()) face->SetSpriteName(chosen ? "button_blue" : "panel_row");
        if (auto* name = ComponentAt<ui::Label>(*button, "Label")) {
            name->SetColor(chosen ? engine::Color::White() : card_parts::kInk);
        }
    }
}

void GameSettingPanel::ShowNoReward(bool withCallback) {
    if (!m_PopupPanel) m_PopupPanel = PanelUtility::CreatePanel<GamePopupPanel>(std::string(GamePopupPanel::kTemplate));
    GamePopupPanel* popup = m_PopupPanel.Get();
    if (popup == nullptr) return;
    popup->Open(kNoRewardPopup);
    if (withCallback) popup->SetCallback([](MessageResult) {});
}

// Asks for the support rewards at most once per opening. The flag goes up before the network test,
// so a first press without a connection counts too, and later presses get the no-reward popup
// until Open clears it.
void GameSettingPanel::CheckReward() {
    if (check_clickcsreward) {
        ShowNoReward(true);
        return;
    }
    check_clickcsreward = true;
    if (!device::Current().IsInternetReachable()) {
        ShowNoReward(false);
        return;
    }
    BillingMgr* billing = BillingMgr::Instance();
    const std::optional<std::vector<TypeValueObj>> rewards =
        billing != nullptr ? billing->CheckAndGetReward() : std::nullopt;
    if (!rewards) {
        ShowNoReward(true);
        return;
    }
    Account& account = *Account::Instance();
    const std::string stageWord = text::CurrentLocalization().Get("stage");
    const SupportReward::Given given = SupportReward::Apply(account, *rewards, stageWord, [] {
        if (AdMgr::Exists()) AdMgr::Instance()->Destroy_Squarebanner(false);
    });
    // Kept for the popup's callback in ShowRewards, so the lobby reloads only after the reward
    // popup has been answered.
    if (given.stagesChanged) is_CS_StageChange = true;
    ShowRewards(given.text);
}

void GameSettingPanel::ShowRewards(const std::string& text) {
    if (!m_PopupPurchasePanel) {
        m_PopupPurchasePanel =
            PanelUtility::CreatePanel<GamePopupPurchasePanel>(std::string(GamePopupPurchasePanel::kTemplate));
    }
    GamePopupPurchasePanel* popup = m_PopupPurchasePanel.Get();
    if (popup == nullptr) return;
    popup->Open(GamePopupPurchasePanel::kRewarded, text);
    engine::Ref<GameSettingPanel> self = this;
    popup->SetCallback([self](MessageResult) {
        GameSettingPanel* panel = self.Get();
        if (panel == nullptr || !panel->is_CS_StageChange || !panel->callback) return;
        // The settings stay open; the lobby reloads with the new progress.
        ScreenCallback lobby = std::move(panel->callback);
        // The function now lives in the local, because the lobby may destroy the panel while it
        // reloads and the running function must outlast that. Clearing the member also keeps a
        // later Close from reporting to it a second time.
        panel->callback = nullptr;
        lobby(MessageResult::ReturnLobbyScene);
    });
}

bool GameSettingPanel::CS_StageChange(int stage) { return SupportStageChange::Apply(*Account::Instance(), stage); }
