#pragma once
// GamePausePanel: the pause menu of the game scene, on the scene's node "Panel_GamePause" (its tree:
// ui/pause/PauseMenuTemplate.h). While open the game's time stands still and the square banner
// replaces the banner. It offers the sound and brick-pass switches, resume (Yes), restart
// (StageReStart) and home (StageHome), each of the last two behind an inner confirmation and now and
// then an interstitial first, the help pages and sharing.
//
// Resume and the back key close it (Close: off the stack, out of view at x -2000, time running,
// the answer reported once). Restart and home report through Close2 and leave the menu open: the
// game changes the scene, and the menu's teardown closes it then. Once a way out is under way,
// nothing on the menu acts any more (a second OK, the back key, the app coming back): the game
// leaves by the first answer only.
//
// The game reaches it through PauseScreen (Screen()).

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "play/screens/PauseScreen.h"
#include "play/screens/ScreenCallback.h"
#include "services/ads/AdMgr.h"
#include "ui/framework/Panel.h"

class GameHelpPanel;
class LoadingVer2Panel;
enum class PlayMode : int;

namespace ui {
class Collider;
class Label;
class LocalizedLabel;
class Panel;
class Toggle;
class TweenAlpha;
class TweenPosition;
}  // namespace ui

class GamePausePanel : public Panel {
public:
    static constexpr std::string_view kName = "Panel_GamePause";
    // Real seconds before the confirmation's buttons take touches, and before an interstitial that
    // never answers is given up.
    static constexpr float kLockSeconds = 0.5f;
    static constexpr float kAdWaitSeconds = 4.0f;
    static constexpr float kClosedX = -2000.0f;
    static constexpr float kDimmedArrowAlpha = 80.0f / 255.0f;

    // Builds the menu's tree on `node` and the menu on it; the face the game opens it through.
    static PauseScreen* Create(engine::Object& node);
    PauseScreen* Screen();

    void OnCreate() override;
    // The menu does not open itself.
    void OnBegin() override {}
    void OnFrame() override;
    void OnTeardown() override;

    // Nothing when already open.
    void Open(int stagenum, PlayMode gamemode);
    using Panel::Open;
    void PreSetting(int stagenum, PlayMode gamemode);
    // Keeps the callback and presets the answer Yes.
    void SetCallback(ScreenCallback onResult);
    // Resume and the back key. False when it was not open, or when a way out is under way.
    bool Close() override;
    // Reports the answer once and stays open.
    void Close2();
    // For the game's back key, in this order before Close: each says whether its page was up.
    bool HelpClose();
    bool SmallPopupClose();

    // The buttons.
    void OnClickMusic(bool value);
    void OnClickBrickPass(bool value);
    void OnClickResume();
    void OnClickRestart();
    void OnClickHome();
    void OnClickHomeC_Popup();
    void OnClickHome_Popup();
    void OnClickHelp();
    void OnShareBtn();

    // The interstitial's answer before a way out.
    void OnInterstitialAnswer(AdMgr::ADRewardType answer);

    bool IsOpen() const { return isOpened; }
    bool IsLeaving() const { return leaving; }

    engine::Ref<engine::Object> musicimg, musicimg_off, brickpassimg, brickpassimg_off;
    engine::Ref<ui::Toggle> sfxToggle;
    engine::Ref<ui::Toggle> brickpassToggle;
    engine::Ref<GameHelpPanel> gameHelpPanel;
    bool ishelppanel_on = false;

    engine::Ref<engine::Object> m_PopupObj;
    engine::Ref<ui::TweenAlpha> m_PopupObj_TA;
    engine::Ref<ui::TweenPosition> m_PopupObj_TP;
    engine::Ref<ui::Label> m_PopupObj_label;
    engine::Ref<ui::Panel> m_PopupObj_panel;
    engine::Ref<engine::Object> m_PopupObj_transform;
    bool m_smallpopup_on = false;
    int clicktype = 0;  // 1 home, 2 restart
    engine::Ref<ui::LocalizedLabel> body_local;
    engine::Ref<ui::Collider> m_ok_col, m_cancle_col;

    engine::Ref<ui::Label> m_stagename;
    ScreenCallback callback;
    MessageResult result = MessageResult::Yes;
    int m_stagenum = 0;
    int _gamemode = 0;
    engine::Ref<engine::Object> m_pausegroup, m_pauseexitgroup;

    int check_click_adtype = 0;  // 1 home or 2 restart waits for an interstitial
    bool check_ad_start = false;
    float check_ad_start_time = 0.0f;
    engine::Ref<LoadingVer2Panel> LoadingObj2;

private:
    // The confirmation for home (1) or restart (2).
    void ShowConfirmation(int type, const char* bodyKey);
    // Sets the answer and reports it, the menu staying open.
    void Report(MessageResult outcome);
    void ShowSwitches();
    // The card in view below the square banner while it is up, centred at full size otherwise.
    void PlaceBelowSquareBanner(bool bannerUp);
    void StartLoading();
    void CloseLoading();
    // After the lock, the group is shown afresh (and the confirmation's buttons take touches).
    engine::Routine StartEnabled();
    engine::Routine StartEnabled2();

    engine::Ref<engine::Object> backdrop;
    // A way out was chosen: the menu acts no more.
    bool leaving = false;
};
