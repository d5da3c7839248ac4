#pragma once
// TitlePanel: the lobby of the scene "Title". It opens itself at the scene's first frame behind a
// black cover that fades away once the stage map is filled, shows the carats, the stars, the stage
// map scrolled to the player's progress and the mode buttons, and offers to continue a stage that
// was left unfinished. It leaves only to change the scene: a start (stage, classic, hundred balls)
// stores the choice in the profile and closes the lobby, whose close loads "Game" ("Title" again
// after the settings asked for a reload). The back key opens and closes the exit question.
//
// Its tree is LobbyScene's (LobbyScene.h); `instance` reaches the lobby while its scene lives.

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/text/Localization.h"
#include "ui/framework/Panel.h"
#include "ui/lobby/LobbyLayout.h"

namespace engine {
class Object;
}
namespace ui {
class Label;
class TweenAlpha;
}  // namespace ui

class AchieveMentPanel;
class GameExitPanel;
class GamePopupContinuePanel;
class GamePopupPurchasePanel;
class GameSettingPanel;
class HintFinger;
class LobbyRewards;
class RankingEntry;
class ShopPanel;
class StageMap;

class TitlePanel : public Panel {
public:
    static constexpr std::string_view kSceneName = "Title";
    static constexpr std::string_view kGameScene = "Game";
    // The late-frame timer's step.
    static constexpr float kRopeSeconds = 0.2f;
    // A start fades the cover in for this long (real seconds) before the lobby closes.
    static constexpr float kDelayCloseSeconds = 0.1f;

    // The lobby while its scene lives (empty before and after).
    static engine::Ref<TitlePanel> instance;

    // The stage the Play button starts: the one after the last cleared, capped at the last stage
    // whose file can be played.
    static int NextStage();

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnTeardown() override;
    bool Close() override;
    void InternalClose() override;

    // The start buttons. Each is refused while a start is under way; a stage whose file is missing
    // or damaged is refused with a log line.
    void OnMoveStage(int stage);
    void OnClickPlay();
    void OnClickClassicMode();
    void OnClick100ballMode();
    // The other buttons.
    void OnClickStore();
    void OnClickStore_Package();
    void OnClickSettingPanel();
    void OnClickAchieveMentPanel();
    void OnClickRanking();
    void OnMoreGamesBtn();

    // The missions notice dot, shown while a mission is done and not yet paid.
    void CheckAchievement();
    // The hint finger's sound follows the effect sound switch.
    void ChangeSoundFinger();
    // Reloads the lobby (the settings ask for it after a support reward).
    void ReLoadScene();
    // The my-rank box as the profile stands.
    void CheckRanking();
    // The carat balance on the top bar.
    void ShowBalance();

    // A lobby popup is flagged open (shop, settings, reward popup, missions, nickname, rank list,
    // kept-stage continue).
    bool AnyPopupOpen() const;

    // Tree parts, set by LobbyScene.
    engine::Ref<engine::Object> m_screen;
    engine::Ref<ui::TweenAlpha> m_screen_ta;
    engine::Ref<ui::Label> myqelvo;
    engine::Ref<ui::Label> mystars;
    engine::Ref<ui::Label> nextStageLabel;
    engine::Ref<engine::Object> m_Achievement_Notice;
    engine::Ref<StageMap> stageMap;
    engine::Ref<LobbyRewards> rewards;
    engine::Ref<RankingEntry> ranking;
    engine::Ref<GameSettingPanel> m_PanelSetting;

    // Cached popups, made on first use.
    engine::Ref<::ShopPanel> ShopPanel;
    engine::Ref<GameExitPanel> gameExitPanel;
    engine::Ref<AchieveMentPanel> m_PanelAchieveMent;
    engine::Ref<GamePopupPurchasePanel> m_PopupPurchasePanel;
    engine::Ref<GamePopupContinuePanel> m_PopupContinuePanel;
    engine::Ref<HintFinger> _fingerobj;

    bool shopopen = false;
    bool settingpanelon = false;
    bool achievementpanelon = false;
    bool lobbycontinue = false;

    LobbyLayout layout;
    bool _fingeron = false;
    bool m_isreload = false;
    bool m_stagestart = false;

    bool oneUpdate = false;
    bool isrope = false;
    float ropetime = 0.0f;
    int ropecount = 0;

private:
    // The Play button's caption follows a language switched in the settings.
    text::Localization* languageSource = nullptr;
    text::Localization::Subscription languageSubscription = 0;

    void TakeLayoutFactors();
    void LoadData();
    // The Play button's caption: the word for stage in the texts' language, and the next stage.
    void ShowNextStage();
    void OpenShop(int tab);
    void SetLevel(int level);
    void ShowHintFinger();
    void OnContinueAnswer(MessageResult answer);
    // The back key: the exit question opens, or closes when it is up.
    void OnBackKey();
    void OpenExitPopup();
    void RefreshBalanceOfOpenPopups();
    void TickRopeTimer();
    // Takes a start: false (nothing happens) while another is under way.
    bool BeginStart();
    static void PlayButtonSound();
    static void Log(std::string_view event);

    engine::Routine FadeScreen();
    engine::Routine DelayClose();

    // Set at the end of each frame hook: a popup or another panel stood above the lobby, so a back
    // key press that closed it in the next frame does not also open the exit question.
    bool popupUpBeforeThisFrame = false;
};
