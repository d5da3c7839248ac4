#pragma once
// GameClearPanel ("Panel_GameClear", ui/result/GameClearTemplate.h): the result screen after a game
// (a cleared stage, a lost stage whose continue was declined, a hundred-ball or classic game). It
// shows the mode's view (the stars and the stage, or the score and the best), fills the star bank
// (15 stars) or the mode gauge (30) star by star, hands out the gauge reward with its doubling,
// offers a video for 30 carats, may invite a review, shows the player's ranks (the ranking summary,
// stage mode), and reports ClearNext, ClearReplay or ClearHome once when the player leaves. Leaving
// may show an interstitial first, paced by the profile's counters (ui/result/ClearExitPacing.h).
//
// Its two step machines run on game time from Open: the opening (the buttons stay locked until it
// ends, or until the gauge reward or the review prompt has been shown) and the stars. The sources
// are split by concern: GameClearPanel.cpp (opening, frame, leaving, popups), result/
// GameClearPanel_Stars.cpp (the star machine and the gauges), result/GameClearPanel_Ranking.cpp.
//
// The controller reaches it through Screen() (a ClearScreen); the ranking exchanges through
// `instance`, empty once the screen is gone.

#include <string_view>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "play/screens/ClearScreen.h"
#include "ui/framework/Panel.h"
#include "ui/ranking/RankingEntry.h"

namespace engine {
class Object;
}
namespace ui {
class Button;
class Collider;
class Label;
class Sprite;
class Texture;
class TweenScale;
}  // namespace ui

class AchieveMentPanel;
class ClearScreenAds;
class LoadingVer2Panel;
class RewardObj;
class ShopPanel;
class UIRankListPanel;
class VisualEffect;

class GameClearPanel : public Panel {
public:
    static constexpr std::string_view kName = "Panel_GameClear";
    static constexpr int kGaugeRewardCarats = 20;
    static constexpr int kDoubledRewardExtra = 80;  // the doubled reward is 100; the stage end paid 20
    static constexpr int kVideoCarats = 30;
    static constexpr float kInterstitialWatchSeconds = 4.0f;
    static constexpr float kProgressReportDelay = 2.8f;

    // The last screen made; empty once it is gone.
    static engine::Ref<GameClearPanel> instance;

    // The screen as a new panel under `parent` (its template built there).
    static GameClearPanel* Create(engine::Object& parent);
    // The face the game scene's controller holds.
    ClearScreen* Screen();

    void OnCreate() override;
    void OnFrame() override;
    void OnTeardown() override;

    void Open(int clearstar, int addstar, bool isclear, PlayMode gamemode, int clearscore, int current_stage,
              int beforecount, int addstart_before, int pluscarat);
    using Panel::Open;
    // The tweened close; reports `result` once when it closed the screen.
    bool Close() override;
    void SetCallback(ScreenCallback onClose) { callback = std::move(onClose); }

    // The game scene's back key.
    bool IsShopClose();
    bool ClearClose();
    // The missions notice dot: shown while a mission is done and not claimed.
    void CheckAchievement();

    // The buttons.
    void OnClickNext();
    void OnClickReplay();
    void OnClickClose();
    void OnClickStore();
    void OnClickStorePackage();
    void OnClickAchieveMentPanel();
    void OnClickPlus30();

    // The ranking summary (stage mode).
    void ShowRanking();
    void UpdateMyRankUI();
    void Open_RankList();
    void Open_CreateNickname();
    void DefaultMyRankUI();
    bool IsRankCreateClose() const { return rankcreateon; }
    bool IsRankListClose() const { return rankliston; }
    const MyRankBox& MyRank() const { return myRankBox; }

    void StartLoading();
    void EndLoading();

    // The ad service (the ad manager unless a test sets its own; not owned).
    ClearScreenAds* ads = nullptr;

    // Inputs kept from Open.
    int getclearstar = 0;
    int addclearstar = 0;
    int addclearstar_before = 0;
    bool iscleared = false;
    PlayMode _gamemode = PlayMode::Stage;
    int m_current_stage = 0;
    int beforestarcount = 0;
    int clearscore = 0;

    // The opening machine.
    bool clearopen = false;
    int clearopen_step = 0;
    float clearopentime = 0.0f;
    bool clearbtn_on = false;
    // The star machine, its per-star effects and gauge steps, the mode gauge run.
    bool clearstar_ani = false;
    int clearstar_ani_step = 0;
    float clearstar_time = 0.0f;
    struct StarStep {
        bool effect = false;
        float effectTime = 0.0f;
        bool gauge = false;
        float gaugeTime = 0.0f;
    };
    StarStep clearstar[3];
    bool m_modegauge_moveon = false;
    float m_modegauge_moveon_time = 0.0f;
    int m_modegauge_svalue = 0;
    int m_modegauge_evalue = 0;
    // The unlock timers of the gauge reward and the review.
    bool clear_btnclick_reward = false;
    float clear_btnclick_reward_time = 0.0f;
    bool clear_btnclick_review = false;
    float clear_btnclick_review_time = 0.0f;
    float clear_btnclick_review_checktime = 0.0f;
    // The interstitial watch: 1 Next, 2 Replay, 3 Home.
    bool check_ad_start = false;
    float check_ad_start_time = 0.0f;
    int check_click_adtype = 0;
    // The +30 video's follow-up.
    bool m_viewvideo_end = false;
    float m_viewvideo_cooltime = 0.0f;
    // Popups over the screen.
    bool shopopen = false;
    bool rewardpanelopen = false;
    bool rewviewpanelopen = false;
    bool achievementpanelon = false;
    bool rankcreateon = false;
    bool rankliston = false;
    // The ranking submit's delay.
    bool clearsendserver = false;
    float clearsendservertime = 0.0f;
    bool close_check_start = false;
    // A leave was asked for (a press, the back key): later ones are ignored.
    bool leavePending = false;

    MessageResult result = MessageResult::No;
    ScreenCallback callback;

    engine::Ref<ShopPanel> m_ShopPanel;
    engine::Ref<RewardObj> m_RewardObj;
    engine::Ref<AchieveMentPanel> m_AchieveMentPanel;
    engine::Ref<LoadingVer2Panel> m_LoadingPanel;
    engine::Ref<UIRankListPanel> m_RankListPanel;
    engine::Ref<VisualEffect> visualEffect[3];
    engine::Ref<engine::Object> m_ranking_fingerobj;

private:
    engine::Object* Find(std::string_view path) const;
    ClearScreenAds& Ads();
    void ShowBalance(int carats);
    void RefreshBalance();
    void SetAdButton(bool on);
    void LockButtons(bool locked);
    void UnlockButtons() { LockButtons(false); }
    void Leave(MessageResult leaveWith);
    void LeaveNow(MessageResult leaveWith);
    void ShowInterstitial(MessageResult leaveWith);
    void ShopClose();
    void OpenShop(int tab, bool refreshOnClose);
    void ShowBestScores();
    void PrepareModeGaugeRun();
    void StepOpening(float dt);
    void StepUnlockTimers(float dt);
    void StepInterstitialWatch(float dt);
    void StepPlus30FollowUp(float dt);
    void StepDoubleFollowUp();
    void StepBalanceRefresh();

    // The star machine and the gauges (result/GameClearPanel_Stars.cpp).
    void ShowEarlierStars();
    void StepStars(float dt);
    void StepStageStars();
    void StepModeStars(float dt);
    void ShowNewStar(int star);
    void StepStarEffects(float dt);
    void StepGaugeSteps(float dt);
    void SetBankGauge(int count);
    void SetModeGauge(int width);
    void GetReward();
    engine::Routine SrartReviewPopup();
    void StartReview(float unlockAfter);

    // The ranking summary (result/GameClearPanel_Ranking.cpp).
    engine::Routine CheckRanking();
    void DelaySendServer();
    void StepProgressSubmit(float dt);
    void ShowRankingHint();
    void HideRankingHint();
    void DrawMyRank();

    MyRankBox myRankBox;
    bool buttonsLocked = false;
    bool adButtonOn = false;
    bool adButtonKnown = false;
};
