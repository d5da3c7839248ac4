/*
 * Runs the menu over a paused game: it stops the game's time, offers resume, restart, home, help,
 * share and two switches, and answers through a callback that one report uses up. Open shows the
 * menu and pauses; Close resumes time and reports the Yes that SetCallback stored. Restart and
 * home pass through a confirmation and, when one is due, an interstitial, then end in Report,
 * which answers without closing the menu. From the confirmed press on, `leaving` makes Close
 * refuse until the teardown clears it. Waits are measured in real time, since the game's time
 * stands still.
 */
#include "ui/GamePausePanel.h"

#include <utility>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"
#include "play/Game.h"
#include "play/screens/PauseScreen.h"
#include "services/analytics/FirebaseMgr.h"
#include "platform/ui/UIRoot.h"
#include "services/share/SharingButton.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelUtility.h"
#include "ui/pause/GameHelpPanel.h"
#include "ui/pause/PauseAdPacing.h"
#include "ui/framework/BandFit.h"
#include "ui/pause/PauseMenuTemplate.h"
#include "ui/popups/LoadingVer2Panel.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"

namespace {

// The face the game scene's controller sees.
class PauseScreenLink : public PauseScreen {
public:
    void Open(int stagenum, PlayMode gamemode) override {
        if (GamePausePanel* menu = Menu()) menu->Open(stagenum, gamemode);
    }
    void SetCallback(ScreenCallback callback) override {
        if (GamePausePanel* menu = Menu()) menu->SetCallback(std::move(callback));
    }
    bool Close() override {
        GamePausePanel* menu = Menu();
        return menu != nullptr && menu->Close();
    }
    void PreSetting(int stagenum, PlayMode gamemode) override {
        if (GamePausePanel* menu = Menu()) menu->PreSetting(stagenum, gamemode);
    }
    bool HelpClose() override {
        GamePausePanel* menu = Menu();
        return menu != nullptr && menu->HelpClose();
    }
    bool SmallPopupClose() override {
        GamePausePanel* menu = Menu();
        return menu != nullptr && menu->SmallPopupClose();
    }
    bool IsOpen() const override {
        const GamePausePanel* menu = Menu();
        return menu != nullptr && menu->IsOpened();
    }

private:
    // Looked up on each call, so the link keeps no pointer that could outlive the menu. Without a
    // menu the commands do nothing and the queries answer false.
    GamePausePanel* Menu() const { return GetObject()->GetComponent<GamePausePanel>(); }
};

template <typename T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    // Only a missing node is logged; the result of GetComponent is passed on as it is. Callers
    // keep the result in a Ref and test it before use.
    engine::Object* node = root.Find(path);
    if (node == nullptr) {
        logging::Warning("{0} > no \"{1}\" in the pause menu", root.name, std::string(path));
        return nullptr;
    }
    return node->GetComponent<T>();
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* node = object.Get()) node->SetActive(shown);
}

// Deactivated and at once activated again: its labels and widgets take their state afresh.
void Refresh(const engine::Ref<engine::Object>& object) {
    if (engine::Object* node = object.Get()) {
        node->SetActive(false);
        node->SetActive(true);
    }
}

// Uses the real clock because Open pauses the game's time. The check runs once a frame, so the
// wait can overrun by up to a frame.
engine::Routine WaitRealSeconds(float seconds) {
    const double start = engine::Time::RealTime();
    while (engine::Time::RealTime() - start < seconds) co_await engine::Wait::NextFrame();
}

void LogEvent(std::string_view name) { FirebaseMgr::Instance()->FirebaseLog(name); }

}  // namespace

PauseScreen* GamePausePanel::Create(engine::Object& node) {
    // The tree is built before the panel is added, because OnCreate finds its nodes by path. The
    // link must be on the node before Screen() is called, or there would be none to return.
    pause_menu::Build(node);
    node.AddComponent<PauseScreenLink>();
    return node.AddComponent<GamePausePanel>()->Screen();
}

PauseScreen* GamePausePanel::Screen() { return GetObject()->GetComponent<PauseScreenLink>(); }

void GamePausePanel::OnCreate() {
    // No tweens are gathered: the menu never plays an open or close tween.
    GameHelpPanel::RegisterTemplate();
    engine::Object& root = Transform();
    backdrop = root.Find("Backdrop");
    m_pausegroup = root.Find("Group_Content");
    m_pauseexitgroup = root.Find("Panel_exit/Group_Content");
    const std::string sound = "Group_Content/Sprite_Background/Button_Sound/bgmObj";
    const std::string pass = "Group_Content/Sprite_Background/Button_brickpass/bgmObj";
    sfxToggle = ComponentAt<ui::Toggle>(root, sound);
    brickpassToggle = ComponentAt<ui::Toggle>(root, pass);
    musicimg = root.Find(sound + "/Btnimg");
    musicimg_off = root.Find(sound + "/img_off");
    brickpassimg = root.Find(pass + "/Btnimg");
    brickpassimg_off = root.Find(pass + "/img_off");
    // The handler ignores the toggle's value and flips the stored setting; ShowSwitches then sets
    // the widget from it. The setting decides, not the widget.
    if (ui::Toggle* toggle = sfxToggle.Get()) toggle->onChange.push_back([this](bool value) { OnClickMusic(value); });
    if (ui::Toggle* toggle = brickpassToggle.Get()) {
        toggle->onChange.push_back([this](bool value) { OnClickBrickPass(value); });
    }
    m_stagename = ComponentAt<ui::Label>(root, "Group_Content/Sprite_Background/Label_stage");

    m_PopupObj = root.Find("Panel_exit");
    m_PopupObj_TA = ComponentAt<ui::TweenAlpha>(root, "Panel_exit");
    m_PopupObj_panel = ComponentAt<ui::Panel>(root, "Panel_exit");
    // The same node as m_pauseexitgroup: StartEnabled2 refreshes it under that name, the cancel
    // moves it out of view under this one.
    m_PopupObj_transform = m_pauseexitgroup;
    m_PopupObj_TP = ComponentAt<ui::TweenPosition>(root, "Panel_exit/Group_Content");
    const std::string confirmation = "Panel_exit/Group_Content/Sprite_Background/";
    m_PopupObj_label = ComponentAt<ui::Label>(root, confirmation + "Label");
    body_local = ComponentAt<ui::LocalizedLabel>(root, confirmation + "Label");
    m_ok_col = ComponentAt<ui::Collider>(root, confirmation + "Button_ok");
    m_cancle_col = ComponentAt<ui::Collider>(root, confirmation + "Button_cancel");
    SetShown(m_PopupObj, false);

    const std::string card = "Group_Content/Sprite_Background/";
    BindPopupButton(root, card + "Button_Resume", [this] { OnClickResume(); });
    BindPopupButton(root, card + "Button_Restart", [this] { OnClickRestart(); });
    BindPopupButton(root, card + "Button_Home", [this] { OnClickHome(); });
    BindPopupButton(root, card + "Button_Help", [this] { OnClickHelp(); });
    BindPopupButton(root, card + "Button_Share", [this] { OnShareBtn(); });
    BindPopupButton(root, confirmation + "Button_ok", [this] { OnClickHome_Popup(); });
    BindPopupButton(root, confirmation + "Button_cancel", [this] { OnClickHomeC_Popup(); });
}

void GamePausePanel::Open(int stagenum, PlayMode gamemode) {
    // A second Open while the menu is up changes nothing, so each push and pause stays paired with
    // one Close.
    if (isOpened) return;
    PanelManager::Instance()->Push(this);
    StopAllRoutines();
    isOpened = true;
    Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    popup_sound::Opened();

    SetShown(m_PopupObj, false);
    // Close does not clear these two flags. One left from an earlier showing would make
    // SmallPopupClose or HelpClose claim a popup that is no longer up.
    m_smallpopup_on = false;
    ishelppanel_on = false;
    leaving = false;
    ShowSwitches();
    SetShown(backdrop, true);
    Refresh(engine::Ref<engine::Object>(GetObject()));

    // Kept as the stored number and turned back with PlayModeOf when a leave is counted.
    _gamemode = StoredNumberOf(gamemode);
    PreSetting(stagenum, gamemode);
    if (Game* game = Game::instance.Get()) game->ChangePanelStopMode();
    StartRoutine(StartEnabled());

    AdMgr* ads = AdMgr::Instance();
    ads->Destroy_banner(false);
    ads->ShowSquareBannerAd(false);
    // Follows the banner request, because the layout depends on the flag as it stands after it.
    PlaceBelowSquareBanner(ads->m_Squarebanner_ison);
    TimeManager::Instance()->Pause();
}

void GamePausePanel::PlaceBelowSquareBanner(bool bannerUp) {
    // The fit gives one offset and one scale. With y -100 and scale 0.8, the card moves to y -100
    // at 0.8 of its size, while the confirmation moves to y -100 at full size.
    const band_fit::Fit fit = band_fit::BelowSquareBanner(bannerUp, GetObject()->GetComponentInParent<ui::UIRoot>(),
                                                          pause_menu::kMenuTop, pause_menu::kMenuBottom);
    if (engine::Object* card = m_pausegroup.Get()) {
        card->SetLocalPosition({0.0f, fit.y, 0.0f});
        card->SetLocalScale({fit.scale, fit.scale, 1.0f});
    }
    // The confirmation stands over the card; its dimmer spans the screen, so it moves but keeps its size.
    if (engine::Object* confirmation = m_PopupObj.Get()) confirmation->SetLocalPosition({0.0f, fit.y, 0.0f});
}

// Draws both switches from the settings, showing one picture of each on/off pair. Call it after
// each change of either setting.
void GamePausePanel::ShowSwitches() {
    const bool soundOn = SoundManager::Instance()->IsMusicOn();
    if (ui::Toggle* toggle = sfxToggle.Get()) toggle->Set(soundOn, false);
    SetShown(musicimg, soundOn);
    SetShown(musicimg_off, !soundOn);
    const bool passOn = Account::Instance()->m_state_brickpass_possible;
    if (ui::Toggle* toggle = brickpassToggle.Get()) toggle->Set(passOn, false);
    SetShown(brickpassimg, passOn);
    SetShown(brickpassimg_off, !passOn);
}

engine::Routine GamePausePanel::StartEnabled() {
    // Close stops all routines, so a menu closed during this wait is not refreshed afterwards.
    co_await WaitRealSeconds(kLockSeconds);
    Refresh(m_pausegroup);
    co_await engine::Wait::NextFrame();
}

void GamePausePanel::PreSetting(int stagenum, PlayMode gamemode) {
    // Kept in every mode, since the ad count reads it later. In stage mode, 12 gives the account's
    // stage text, a space and 12; other modes empty the label, so no earlier stage stays on it.
    m_stagenum = stagenum;
    const std::string text = gamemode == PlayMode::Stage
                                 ? Account::Instance()->score_label_stage_key + " " + std::to_string(stagenum)
                                 : std::string();
    if (ui::Label* label = m_stagename.Get()) label->SetText(text);
}

void GamePausePanel::SetCallback(ScreenCallback onResult) {
    callback = std::move(onResult);
    // Reset here so that a plain Close answers Yes, even if an earlier leave had stored StageHome
    // or StageReStart.
    result = MessageResult::Yes;
}

bool GamePausePanel::Close() {
    // While a confirmed leave waits for its ad, neither resume nor an outside call may restart the
    // game's time and answer Yes.
    if (!isOpened || leaving) return false;
    if (PanelManager::Exists()) PanelManager::Instance()->Pop(this);
    StopAllRoutines();
    Transform().SetLocalPosition({kClosedX, 0.0f, 0.0f});
    // Out of view the blur behind the menu would still be drawn every frame.
    SetShown(backdrop, false);
    isOpened = false;
    // The state and the time are restored before the report, so the callback finds the menu closed
    // and may open it again.
    TimeManager::Instance()->Resume();
    Close2();
    return true;
}

void GamePausePanel::Close2() {
    if (!callback) return;
    // Moved out and cleared before the call: the callback may set a new one, which must not be
    // wiped afterwards, or come back here, which must not report twice.
    ScreenCallback report = std::move(callback);
    callback = nullptr;
    report(result);
}

void GamePausePanel::OnTeardown() {
    // The scene goes: the menu closes with it (time runs again), but nobody is left to answer.
    callback = nullptr;
    // Cleared before Close, which refuses while it is set. After a confirmed restart or home, this
    // is what lets the time run again.
    leaving = false;
    check_ad_start = false;
    if (!isApplicationQuitting) Close();
}

void GamePausePanel::OnClickMusic(bool /*value*/) {
    SoundManager* sound = SoundManager::Instance();
    // The music state decides for both: music on turns music and effects off, music off turns both
    // on, whatever the effects were before.
    if (sound->IsMusicOn()) {
        sound->TurnMusicOff();
        sound->TurnEffectOff();
    } else {
        // The switch only: the music starts again with the next piece the game plays.
        sound->TurnMusicOn(true);
        sound->TurnEffectOn();
    }
    ShowSwitches();
    popup_sound::Confirmed();
}

void GamePausePanel::OnClickBrickPass(bool /*value*/) {
    Account* account = Account::Instance();
    if (account->m_state_brickpass_possible) {
        LogEvent("BrickPass_Off");
        account->m_state_brickpass_possible = false;
    } else {
        LogEvent("BrickPass_On");
        account->m_state_brickpass_possible = true;
    }
    ShowSwitches();
    popup_sound::Confirmed();
    SaveDataUtility::Save();
}

void GamePausePanel::OnClickResume() {
    if (!isOpened) return;
    // Close answers false during a leave, and then no sound is played.
    if (Close()) popup_sound::Cancelled();
}

void GamePausePanel::OnClickRestart() {
    if (!isOpened || leaving) return;
    // A disabled ok button means a confirmation is still in its opening lock, so the press is
    // dropped. A missing collider does not block.
    if (ui::Collider* ok = m_ok_col.Get(); ok != nullptr && !ok->IsEnabled()) return;
    ShowConfirmation(2, "failtoretry");
}

void GamePausePanel::OnClickHome() {
    if (!isOpened || leaving) return;
    ShowConfirmation(1, "failtomain");
}

// Type 1 is home and 2 is restart. The type is read only when ok is pressed, so the last request
// wins: a restart press over a home confirmation changes the text and makes ok restart.
void GamePausePanel::ShowConfirmation(int type, const char* bodyKey) {
    popup_sound::Confirmed();
    m_smallpopup_on = true;
    if (engine::Object* popup = m_PopupObj.Get(); popup != nullptr && !popup->ActiveSelf()) popup->SetActive(true);
    if (ui::LocalizedLabel* body = body_local.Get()) {
        body->key = bodyKey;
        body->ReflashLocalize();
    }
    // A cancel leaves the popup at alpha 0 and its content at x -1000. Playing both tweens from
    // their beginning brings it back into view.
    if (ui::TweenAlpha* fade = m_PopupObj_TA.Get()) {
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    if (ui::TweenPosition* slide = m_PopupObj_TP.Get()) {
        slide->ResetToBeginning();
        slide->PlayForward();
    }
    // Both answers are locked until StartEnabled2 ends, so a quick double press cannot raise the
    // popup and answer it too.
    if (ui::Collider* ok = m_ok_col.Get()) ok->SetEnabled(false);
    if (ui::Collider* cancel = m_cancle_col.Get()) cancel->SetEnabled(false);
    StartRoutine(StartEnabled2());
    clicktype = type;
}

engine::Routine GamePausePanel::StartEnabled2() {
    co_await WaitRealSeconds(kLockSeconds);
    Refresh(m_pauseexitgroup);
    if (ui::Collider* ok = m_ok_col.Get()) ok->SetEnabled(true);
    if (ui::Collider* cancel = m_cancle_col.Get()) cancel->SetEnabled(true);
}

void GamePausePanel::OnClickHomeC_Popup() {
    if (leaving) return;
    if (ui::Collider* ok = m_ok_col.Get(); ok != nullptr && !ok->IsEnabled()) return;
    if (ui::Panel* panel = m_PopupObj_panel.Get()) panel->SetAlpha(0.0f);
    // The fade is stopped, or one still running would overwrite the alpha of 0 just set.
    if (ui::TweenAlpha* fade = m_PopupObj_TA.Get()) fade->SetEnabled(false);
    if (engine::Object* content = m_PopupObj_transform.Get()) content->SetLocalPosition({-1000.0f, 0.0f, 0.0f});
    // Out of view, it must not take the touches meant for the menu either.
    SetShown(m_PopupObj, false);
    m_smallpopup_on = false;
    popup_sound::Confirmed();
}

void GamePausePanel::OnClickHome_Popup() {
    // One way out: a second press while the first is under way is not taken.
    if (!isOpened || leaving) return;
    leaving = true;
    AdMgr* ads = AdMgr::Instance();
    ads->Destroy_Squarebanner(false);
    if (Game* game = Game::instance.Get()) game->m_LastFaceStart();
    popup_sound::Confirmed();

    const MessageResult outcome = clicktype == 2 ? MessageResult::StageReStart : MessageResult::StageHome;
    Account* account = Account::Instance();
    // CountLeave works on this copy. The values go back to the account whether or not an ad is
    // due, so the leaves without an ad count towards the next one.
    pause_ads::Counters counters{account->m_adcount_new, account->m_adcount_pretry, account->m_adcount_new_mode};
    const pause_ads::Situation situation{PlayModeOf(_gamemode),
                                         clicktype == 2 ? pause_ads::Leave::Restart : pause_ads::Leave::Home,
                                         m_stagenum, account->Last_ClearStageNum(), account->m_adfreebuy};
    const bool adDue = pause_ads::CountLeave(situation, counters);
    account->m_adcount_new = counters.home;
    account->m_adcount_pretry = counters.restart;
    account->m_adcount_new_mode = counters.modes;
    if (!adDue) {
        Report(outcome);
        return;
    }
    // Saved before the ad takes over the screen, so the new counts survive if the app is ended
    // during it.
    SaveDataUtility::Save();
    check_click_adtype = clicktype == 2 ? 2 : 1;
    // The watch is armed before the ad is requested. An answer arriving within the call clears it;
    // arming it afterwards would leave it running for an ad already answered.
    check_ad_start = true;
    check_ad_start_time = 0.0f;
    StartLoading();
    // The menu may be gone with its scene by the time a late answer comes.
    engine::Ref<GamePausePanel> self(this);
    ads->ShowInterstitial_Ad([self](AdMgr::ADRewardType answer) {
        if (GamePausePanel* menu = self.Get()) menu->OnInterstitialAnswer(answer);
    });
}

void GamePausePanel::OnInterstitialAnswer(AdMgr::ADRewardType answer) {
    // Any answer ends the time limit, even one that does not report yet. An answer that comes
    // after the limit still gets here, but the callback is already used up and Close2 does
    // nothing.
    check_ad_start = false;
    check_ad_start_time = 0.0f;
    CloseLoading();
    switch (answer) {
        case AdMgr::ADRewardType::Close:
        case AdMgr::ADRewardType::ADFREEBUY:
        case AdMgr::ADRewardType::LoadFail:
            Report(check_click_adtype == 2 ? MessageResult::StageReStart : MessageResult::StageHome);
            break;
        default: break;  // a later Close reports
    }
}

void GamePausePanel::OnFrame() {
    if (!check_ad_start) return;
    // Real time: the game's time stands still under the menu.
    check_ad_start_time += engine::Time::RealDeltaTime();
    if (check_ad_start_time <= kAdWaitSeconds) return;
    logging::Info("GamePausePanel > the interstitial did not answer in {0} s; the game goes on without it", kAdWaitSeconds);
    // Cleared before the report, so the limit fires once per ad.
    check_ad_start = false;
    CloseLoading();
    Report(check_click_adtype == 2 ? MessageResult::StageReStart : MessageResult::StageHome);
}

// Goes to Close2 and not to Close, so `isOpened` and `leaving` stay set and the time stays paused
// while the receiver changes the scene.
void GamePausePanel::Report(MessageResult outcome) {
    result = outcome;
    Close2();
}

void GamePausePanel::StartLoading() {
    // The overlay is kept for later leaves. Only a kept one gets an Open call here; a new one is
    // just created.
    if (LoadingVer2Panel* overlay = LoadingObj2.Get()) {
        overlay->Open();
        return;
    }
    LoadingObj2 = PanelUtility::CreatePanel<LoadingVer2Panel>(std::string(LoadingVer2Panel::kTemplate));
}

void GamePausePanel::CloseLoading() {
    if (LoadingVer2Panel* overlay = LoadingObj2.Get()) overlay->Close();
}

void GamePausePanel::OnClickHelp() {
    if (!isOpened || leaving) return;
    if (ui::Collider* ok = m_ok_col.Get(); ok != nullptr && !ok->IsEnabled()) return;
    // Raised before the help panel is made and dropped again if none could be created, so
    // HelpClose does not claim a panel that is not there.
    ishelppanel_on = true;
    GameHelpPanel* help = gameHelpPanel.Get();
    if (help == nullptr) {
        help = PanelUtility::CreatePanel<GameHelpPanel>(std::string(GameHelpPanel::kTemplate));
        gameHelpPanel = help;
    } else {
        help->Open();
    }
    if (help != nullptr) {
        engine::Ref<GamePausePanel> self(this);
        help->SetCallback([self](MessageResult) {
            if (GamePausePanel* menu = self.Get()) menu->ishelppanel_on = false;
        });
    } else {
        ishelppanel_on = false;
    }
    popup_sound::Confirmed();
}

bool GamePausePanel::HelpClose() {
    if (!ishelppanel_on) return false;
    if (GameHelpPanel* help = gameHelpPanel.Get()) help->OnForceClose();
    // Cleared here as well, so the flag does not depend on the help panel calling back.
    ishelppanel_on = false;
    return true;
}

// True means the popup was up, not that it closed: during its lock or a leave the cancel ignores
// the call and the popup stays.
bool GamePausePanel::SmallPopupClose() {
    if (!m_smallpopup_on) return false;
    OnClickHomeC_Popup();
    return true;
}

void GamePausePanel::OnShareBtn() {
    if (!isOpened) return;
    LogEvent("btn_sharing_pause");
    // Raised before the share call, so whatever runs during sharing already finds it set.
    AdMgr::Instance()->appopening_share_click = true;
    popup_sound::Confirmed();
    SharingButton().shareText();
}
