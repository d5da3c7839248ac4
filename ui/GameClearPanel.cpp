/*
 * Runs the result screen shown after a game, from its opening to the report of how the player left
 * it. Open fills the views for the mode and locks the buttons, then OnFrame advances the timed
 * steps, which unlock them again. Leaving passes through Leave, may wait for an interstitial, and
 * ends in Close, which hands the result to the callback. Ad answers and the shop mostly set flags,
 * here or in the shared Account, that a later frame acts on. Callbacks given to ads and popups
 * hold an engine::Ref and check it, since the screen may be gone when they run.
 */
#include "ui/GameClearPanel.h"

#include <string>

#include "board/Board.h"
#include "board/effects/VisualEffect.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Localization.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "play/Game.h"
#include "ui/ShopPanel.h"
#include "ui/framework/PanelUtility.h"
#include "ui/missions/AchieveMentPanel.h"
#include "ui/popups/AnalyticsEvent.h"
#include "ui/popups/LoadingVer2Panel.h"
#include "ui/popups/RewardObj.h"
#include "ui/result/ClearExitPacing.h"
#include "ui/result/ClearScreenAds.h"
#include "ui/result/GameClearTemplate.h"

namespace {

using engine::Object;

// Both opening times are seconds on the same clock, counted from Open: past 0.5 the screen decides
// whether the buttons may unlock, and past 1.0 it acts on that.
constexpr float kOpeningFirstStep = 0.5f;
constexpr float kOpeningEnd = 1.0f;
constexpr float kRewardUnlockDelay = 0.3f;
constexpr float kVideoAnswerWait = 0.01f;
// The paths of the buttons the opening locks, under "GameClear".
constexpr const char* kLockedButtons[] = {"mode_top2/Button_Home",        "left/mode_bottom/normal/Button_RePlay",
                                          "left/mode_bottom/normal/Button_Next", "mode_top2/mode_normal/ranking",
                                          "mode_top/carat",               "mode_top/package",
                                          "mode_top2/dailymission"};
// Kept out of the list above because its collider also depends on whether an ad is ready, not only
// on the lock.
constexpr const char* kAdButton = "bottom/Button_AD";

void PlaySound(SoundManager::EffectType kind) {
    if (SoundManager::Exists()) SoundManager::Instance()->PlayEffect(kind);
}

// Accepts null, so the result of Find can be passed straight in when a path does not exist in the
// tree.
void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetCollider(Object* object, bool enabled) {
    if (object == nullptr) return;
    if (auto* collider = object->GetComponent<ui::Collider>()) collider->SetEnabled(enabled);
}

// The controller's face of the screen: it forwards to the GameClearPanel on the same object.
class ClearScreenLink : public ClearScreen {
public:
    void Open(int clearstar, int addstar, bool isclear, PlayMode gamemode, int clearscore, int current_stage,
              int beforecount, int addstart_before, int pluscarat) override {
        if (GameClearPanel* panel = Panel()) {
            panel->Open(clearstar, addstar, isclear, gamemode, clearscore, current_stage, beforecount, addstart_before,
                        pluscarat);
        }
    }
    void SetCallback(ScreenCallback callback) override {
        if (GameClearPanel* panel = Panel()) panel->SetCallback(std::move(callback));
    }
    // Without a panel the queries answer false and the other calls do nothing.
    bool IsShopClose() override { return Panel() != nullptr && Panel()->IsShopClose(); }
    bool ClearClose() override { return Panel() != nullptr && Panel()->ClearClose(); }
    void CheckAchievement() override {
        if (GameClearPanel* panel = Panel()) panel->CheckAchievement();
    }
    void UpdateMyRankUI() override {
        if (GameClearPanel* panel = Panel()) panel->UpdateMyRankUI();
    }

private:
    // Looked up on each call rather than stored, so the link holds no pointer that could outlive
    // the panel.
    GameClearPanel* Panel() { return GetObject()->GetComponent<GameClearPanel>(); }
};

}  // namespace

engine::Ref<GameClearPanel> GameClearPanel::instance;

// The link is added to the same object that carries the panel; Panel() and Screen() find each
// other only because of that.
GameClearPanel* GameClearPanel::Create(Object& parent) {
    Object* tree = game_clear_template::Build(&parent);
    tree->AddComponent<ClearScreenLink>();
    return tree->GetComponent<GameClearPanel>();
}

ClearScreen* GameClearPanel::Screen() { return GetObject()->GetComponent<ClearScreenLink>(); }

void GameClearPanel::OnCreate() {
    Panel::OnCreate();
    instance = engine::Ref<GameClearPanel>(this);
}

void GameClearPanel::OnTeardown() {
    // A newer screen may already have registered itself, and its reference must survive the
    // teardown of the older one.
    if (instance.Get() == this) instance.Reset();
    Panel::OnTeardown();
}

Object* GameClearPanel::Find(std::string_view path) const {
    return GetObject()->Find("GameClear/" + std::string(path));
}

// An ads object set on the panel takes precedence; otherwise all panels share one static adapter,
// built on first use.
ClearScreenAds& GameClearPanel::Ads() {
    static AdMgrClearScreenAds adManager;
    return ads != nullptr ? *ads : adManager;
}

// Sets the whole screen anew, since the same panel can be opened again. Views are first hidden and
// then shown by mode, and the buttons stay locked until the opening has run.
void GameClearPanel::Open(int clearstar, int addstar, bool isclear, PlayMode gamemode, int score, int current_stage,
                          int beforecount, int addstart_before, int pluscarat) {
    Panel::Open();
    Account* account = Account::Instance();
    result = MessageResult::No;
    // A flag left from an earlier video would stop the ad button from being refreshed in OnFrame
    // and could pay out again after the next video.
    account->m_videoview_clear = false;
    getclearstar = clearstar;
    addclearstar = addstar;
    iscleared = isclear;
    _gamemode = gamemode;
    clearscore = score;
    m_current_stage = current_stage;
    beforestarcount = beforecount;
    addclearstar_before = addstart_before;
    // Leave ignores presses while this is set, so a reopened screen must start with it cleared.
    leavePending = false;
    close_check_start = false;
    logging::Info("GameClearPanel > the result screen opens: mode {0}, stage {1}, {2}, {3} stars, score {4}",
                  static_cast<int>(gamemode), current_stage, isclear ? "cleared" : "lost", clearstar, score);

    ShowEarlierStars();
    for (const char* view : {"mode_top2/mode_normal", "mode_top2/mode_100ball", "mode_top2/mode_classic", "right/stage",
                             "right/mode"}) {
        SetShown(Find(view), false);
    }
    Object* bottomGroup = Find("left/mode_bottom/normal");
    SetShown(bottomGroup, true);
    SetShown(Find("left/mode_bottom/normal/Button_Next"), false);
    // The gauge reward's 20 carats appear when its popup closes.
    ShowBalance(pluscarat == 1 || pluscarat == 2 ? account->m_myqelvo - kGaugeRewardCarats : account->m_myqelvo);
    // Switching off first stops the pulse and resets the scale of the button's face if it was lit
    // before; the second call then sets the real state.
    SetAdButton(false);
    SetAdButton(Ads().CheckRewardAD());
    for (const char* picture : {"mode_top2/img_clear", "mode_top2/mode_normal/fail", "bg/gra_clear", "bg/gra_fail"}) {
        SetShown(Find(picture), false);
    }
    // Used where no next stage is offered: all Classic and HundredBall games and a lost stage. It
    // also sets the position of the button group, which the cleared stage leaves alone.
    const auto showReplayOnly = [&] {
        SetShown(Find("left/mode_bottom/normal/Button_Next"), false);
        SetShown(Find("left/mode_bottom/normal/Button_RePlay"), true);
        if (bottomGroup != nullptr) bottomGroup->SetLocalPosition({});
    };
    switch (gamemode) {
        case PlayMode::Classic:
        case PlayMode::HundredBall:
            SetShown(Find("bg/gra_clear"), true);
            SetShown(Find("mode_top2/img_clear"), true);
            SetShown(Find(gamemode == PlayMode::Classic ? "mode_top2/mode_classic" : "mode_top2/mode_100ball"), true);
            showReplayOnly();
            SetShown(Find("right/mode"), true);
            ShowBestScores();
            PrepareModeGaugeRun();
            break;
        case PlayMode::Stage: {
            SetShown(Find("mode_top2/mode_normal"), true);
            // A text set in the account is shown as it stands; the localized word is only the
            // fallback for an empty one.
            const std::string word = account->score_label_stage_key.empty() ? text::CurrentLocalization().Get("stage")
                                                                             : account->score_label_stage_key;
            const bool arabic = account->m_LastLanguage == "AR";
            if (Object* label = Find("mode_top2/mode_normal/Label_stage")) {
                auto* stageLabel = label->GetComponent<ui::Label>();
                stageLabel->SetFontSize(arabic ? 50 : 40);
                stageLabel->SetText((arabic ? text::ArabicShaper::Shape(word, text::ArabicDigits::Hindu) : word) + "  " +
                                    std::to_string(current_stage));
            }
            SetShown(Find("right/stage"), true);
            if (isclear) {
                SetShown(Find("bg/gra_clear"), true);
                SetShown(Find("mode_top2/img_clear"), true);
                SetShown(Find("left/mode_bottom/normal/Button_Next"), true);
                SetShown(Find("left/mode_bottom/normal/Button_RePlay"), false);
            } else {
                SetShown(Find("bg/gra_fail"), true);
                SetShown(Find("mode_top2/mode_normal/fail"), true);
                showReplayOnly();
            }
            // Shows the count before this game's stars: with 7 earlier stars and 2 new ones the
            // label starts at "7/15".
            if (Object* count = Find("right/stage/Label_number")) {
                count->GetComponent<ui::Label>()->SetText(std::to_string(beforestarcount) + "/15");
            }
            // The stage kept to be continued later is over now.
            account->m_loadstage_success = false;
            account->m_loadstage_data.reset();
            Board::Save_Stage_Clean();
            StartRoutine(CheckRanking());
            DelaySendServer();
            break;
        }
    }
    CheckAchievement();
    // Comes after the ad button was set, so a lit ad button cannot be pressed during the opening
    // either.
    LockButtons(true);
    clearopen = true;
    // The steps run from 1 to 4, and ClearClose refuses to leave until 4 is reached.
    clearopen_step = 1;
    clearopentime = 0.0f;
    clearbtn_on = false;
    clearstar_ani = true;
    clearstar_ani_step = 1;
    clearstar_time = 0.0f;
}

void GameClearPanel::ShowBestScores() {
    Account* account = Account::Instance();
    const char* score = _gamemode == PlayMode::Classic ? "mode_top2/mode_classic/Label_score/score"
                                                       : "mode_top2/mode_100ball/Label_score/score";
    if (Object* label = Find(score)) label->GetComponent<ui::Label>()->SetText(std::to_string(clearscore));
    if (_gamemode == PlayMode::Classic) {
        // The record is raised before its label is written, so a new best score shows at once. An
        // equal score changes nothing and saves nothing.
        if (account->m_classicbestscore < clearscore) {
            account->m_classicbestscore = clearscore;
            SaveDataUtility::Save();
        }
        if (Object* best = Find("mode_top2/mode_classic/Label_bestscore/bestscore")) {
            best->GetComponent<ui::Label>()->SetText(std::to_string(account->m_classicbestscore));
        }
    } else if (account->_100ballbestscore < clearscore) {
        account->_100ballbestscore = clearscore;
        SaveDataUtility::Save();
    }
}

bool GameClearPanel::Close() {
    // When the base panel refuses to close, nothing is reported and the callback stays in place
    // for a later close.
    if (!Panel::Close()) return false;
    close_check_start = true;
    if (ScreenCallback report = std::move(callback)) {
        // The member is emptied before the call, so each callback is reported to once, and one
        // that sets a new callback while running does not have it wiped afterwards.
        callback = nullptr;
        report(result);
    }
    for (engine::Ref<VisualEffect>& effect : visualEffect) {
        // Effects that have already ended give null here and only have their reference reset.
        if (VisualEffect* live = effect.Get()) live->Destroy();
        effect.Reset();
    }
    return true;
}

// The video follow-ups run before the ad button is polled, so a reward paid in this frame no
// longer holds the polling back. The interstitial watch comes last because it may close the
// screen.
void GameClearPanel::OnFrame() {
    if (!isOpened) return;
    const float dt = engine::Time::DeltaTime();
    StepBalanceRefresh();
    StepPlus30FollowUp(dt);
    StepDoubleFollowUp();
    if (!Account::Instance()->m_videoview_clear) SetAdButton(Ads().CheckRewardAD());
    StepProgressSubmit(dt);
    StepOpening(dt);
    StepStars(dt);
    StepGaugeSteps(dt);
    StepStarEffects(dt);
    StepUnlockTimers(dt);
    StepInterstitialWatch(dt);
}

// The purchase flag is shared by both panels and cleared by the first branch that takes it, so
// with shop and missions both open only the shop's branch runs.
void GameClearPanel::StepBalanceRefresh() {
    Account* account = Account::Instance();
    if (shopopen && m_ShopPanel && account->m_shopbuyqelvo) {
        RefreshBalance();
        account->m_shopbuyqelvo = false;
        account->m_clear_reflash_carat = true;
    }
    if (achievementpanelon && m_AchieveMentPanel && account->m_shopbuyqelvo) {
        RefreshBalance();
        account->m_shopbuyqelvo = false;
        CheckAchievement();
    }
}

// Moves on by at most one step per frame. Even a single frame of 2 seconds does not skip the
// decision in step 2; the unlocking then happens two frames later.
void GameClearPanel::StepOpening(float dt) {
    if (!clearopen) return;
    clearopentime += dt;
    switch (clearopen_step) {
        case 1:
            if (clearopentime > kOpeningFirstStep) clearopen_step = 2;
            break;
        case 2: {
            const Account* account = Account::Instance();
            // With 14 earlier stars and 2 new ones the total is 16. Once it reaches the mode's
            // reward threshold, the buttons are not unlocked by the opening.
            const int total = beforestarcount + addclearstar;
            if (_gamemode != PlayMode::Stage) {
                clearbtn_on = total < Account::GetRewardStart_Mode();
            } else {
                // A lost stage starts no review, so a review still due from an earlier clear must not
                // keep its buttons locked.
                clearbtn_on = total < Account::GetRewardStart() && (!iscleared || !account->_ReviewOn);
                ShowRankingHint();
            }
            clearopen_step = 3;
            break;
        }
        case 3:
            if (clearopentime > kOpeningEnd) {
                // If the decision was no, the opening still ends and the buttons stay locked until
                // another step, such as StepUnlockTimers, releases them.
                if (clearbtn_on) UnlockButtons();
                clearopen_step = 4;
                clearopen = false;
            }
            break;
        default: clearopen = false; break;
    }
}

// Two separate countdowns with the same end. The reward waits a fixed 0.3 seconds, while the
// review's delay is a member and can differ from case to case.
void GameClearPanel::StepUnlockTimers(float dt) {
    if (clear_btnclick_reward) {
        clear_btnclick_reward_time += dt;
        if (clear_btnclick_reward_time > kRewardUnlockDelay) {
            clear_btnclick_reward = false;
            UnlockButtons();
        }
    }
    if (clear_btnclick_review) {
        clear_btnclick_review_time += dt;
        if (clear_btnclick_review_time > clear_btnclick_review_checktime) {
            clear_btnclick_review = false;
            UnlockButtons();
        }
    }
}

void GameClearPanel::LockButtons(bool locked) {
    buttonsLocked = locked;
    for (const char* path : kLockedButtons) SetCollider(Find(path), !locked);
    // The ad button needs both conditions: unlocking must not make it pressable while no ad is
    // ready. SetAdButton keeps the same rule from the other side.
    SetCollider(Find(kAdButton), !locked && adButtonOn);
}

void GameClearPanel::SetAdButton(bool on) {
    // OnFrame calls this every frame, so an unchanged state returns early. adButtonKnown lets the
    // very first call through even when the value happens to match the initial one.
    if (on == adButtonOn && adButtonKnown) return;
    adButtonKnown = true;
    adButtonOn = on;
    SetShown(Find("bottom/Button_AD/Background/cover"), !on);
    if (Object* face = Find("bottom/Button_AD/Background")) {
        if (auto* pulse = face->GetComponent<ui::TweenScale>()) {
            pulse->SetEnabled(on);
            // The pulse may stop at any size, so the face is put back to its normal scale.
            if (!on) face->SetLocalScale(engine::Vec3::One());
        }
    }
    SetCollider(Find(kAdButton), on && !buttonsLocked);
}

// Changes only the label. Open uses this to show less than the account holds while a gauge reward
// is still to be revealed.
void GameClearPanel::ShowBalance(int carats) {
    if (Object* label = Find("mode_top/carat/Label")) label->GetComponent<ui::Label>()->SetText(std::to_string(carats));
}

void GameClearPanel::RefreshBalance() { ShowBalance(Account::Instance()->m_myqelvo); }

void GameClearPanel::CheckAchievement() {
    const Account* account = Account::Instance();
    SetShown(Find("mode_top2/dailymission/img_notice"),
             account->Achievement_Tab1_Value_Change() || account->Achievement_Tab2_Value_Change());
}

// ---- Leaving ----

void GameClearPanel::OnClickNext() { Leave(MessageResult::ClearNext); }
void GameClearPanel::OnClickReplay() { Leave(MessageResult::ClearReplay); }
void GameClearPanel::OnClickClose() { Leave(MessageResult::ClearHome); }

void GameClearPanel::Leave(MessageResult leaveWith) {
    // One leave at a time: a second press or back key while an interstitial is awaited does nothing.
    if (!isOpened || leavePending) return;
    leavePending = true;
    PlaySound(SoundManager::EffectType::sound_btn_nomal);
    Ads().Destroy_banner();
    if (Game* game = Game::instance.Get()) game->m_LastFaceStart();
    Account* account = Account::Instance();
    const ClearExitPacing pacing =
        PaceClearExit({_gamemode, m_current_stage, account->Last_ClearStageNum(), account->m_adfreebuy, account->m_clear_video},
                      account->m_adcount_new, account->m_adcount_new_mode);
    // The counters are stored whether or not an ad follows, so that the pacing carries on from
    // this exit at the next one.
    account->m_adcount_new = pacing.stageCounter;
    account->m_adcount_new_mode = pacing.modeCounter;
    if (!pacing.showInterstitial) {
        LeaveNow(leaveWith);
        return;
    }
    // Saving before the ad keeps the new counters even if the game is ended while the ad is on
    // screen.
    SaveDataUtility::Save();
    ShowInterstitial(leaveWith);
}

void GameClearPanel::ShowInterstitial(MessageResult leaveWith) {
    // Remembers the pressed button as 1 for next, 2 for replay and 3 for home, for
    // StepInterstitialWatch to use if no answer comes.
    check_click_adtype = leaveWith == MessageResult::ClearNext ? 1 : leaveWith == MessageResult::ClearReplay ? 2 : 3;
    // The watch is armed before the ad is asked for. An answer given during the call itself would
    // otherwise be overwritten, and the watch would run on after it.
    check_ad_start = true;
    check_ad_start_time = 0.0f;
    StartLoading();
    engine::Ref<GameClearPanel> self(this);
    Ads().ShowInterstitial_Ad([self, leaveWith](AdMgr::ADRewardType answer) {
        GameClearPanel* screen = self.Get();
        if (screen == nullptr) return;
        screen->check_ad_start = false;
        screen->EndLoading();
        if (answer == AdMgr::ADRewardType::Close || answer == AdMgr::ADRewardType::ADFREEBUY ||
            answer == AdMgr::ADRewardType::LoadFail) {
            screen->LeaveNow(leaveWith);
        }
    });
}

void GameClearPanel::LeaveNow(MessageResult leaveWith) {
    // Must be set before Close, which passes it to the callback.
    result = leaveWith;
    Close();
}

// An interstitial that never answers: the screen leaves with the pressed button's result.
void GameClearPanel::StepInterstitialWatch(float dt) {
    if (!check_ad_start) return;
    check_ad_start_time += dt;
    if (check_ad_start_time <= kInterstitialWatchSeconds) return;
    check_ad_start = false;
    EndLoading();
    if (check_click_adtype >= 1 && check_click_adtype <= 3) {
        // Types 1, 2 and 3 become 11, 10 and 9, so ClearNext, ClearReplay and ClearHome must keep
        // these numeric values.
        result = static_cast<MessageResult>(12 - check_click_adtype);
        Close();
    }
}

// True means that something lay over the result screen. An open shop is closed on the way; the
// review, reward and missions panels are only reported.
bool GameClearPanel::IsShopClose() {
    if (shopopen) {
        if (ShopPanel* shop = m_ShopPanel.Get(); shop != nullptr && shop->IsOpened()) shop->Close();
        // Called directly so that the state is reset even if the shop was no longer open. Running
        // again through the shop's own callback would only set the same values.
        ShopClose();
        return true;
    }
    return rewviewpanelopen || rewardpanelopen || achievementpanelon;
}

bool GameClearPanel::ClearClose() {
    // Refuses while the opening runs, so the screen cannot be left before its steps are done.
    if (clearopen_step != 4) return false;
    OnClickClose();
    return true;
}

// ---- The shop, the missions, the loading overlay ----

void GameClearPanel::ShopClose() {
    // Only does the bookkeeping after the shop; closing the shop panel itself is left to the
    // caller.
    RefreshBalance();
    shopopen = false;
    Account::Instance()->m_clear_reflash_carat = true;
}

void GameClearPanel::OnClickStore() { OpenShop(1, true); }
void GameClearPanel::OnClickStorePackage() { OpenShop(2, false); }

void GameClearPanel::OpenShop(int tab, bool refreshOnClose) {
    PlaySound(SoundManager::EffectType::sound_btn_nomal);
    // The shop is placed beside this panel under the same parent, or under the panel itself when
    // it has no parent. It is created once and reused.
    Object* parent = GetObject()->Parent() != nullptr ? GetObject()->Parent() : GetObject();
    if (!m_ShopPanel) m_ShopPanel = ShopPanel::Create(*parent);
    ShopPanel* shop = m_ShopPanel.Get();
    if (shop == nullptr) return;
    shop->Open(tab);
    shopopen = true;
    engine::Ref<GameClearPanel> self(this);
    shop->SetCallback([self, refreshOnClose](MessageResult answer) {
        GameClearPanel* screen = self.Get();
        // Only the answer Yes counts as the shop having closed; other answers leave shopopen set.
        if (screen == nullptr || answer != MessageResult::Yes) return;
        if (refreshOnClose) {
            screen->ShopClose();
        } else {
            // No refresh is done here; StepBalanceRefresh picks up a flagged purchase while the
            // shop counts as open.
            screen->shopopen = false;
        }
    });
}

void GameClearPanel::OnClickAchieveMentPanel() {
    Object* parent = GetObject()->Parent() != nullptr ? GetObject()->Parent() : GetObject();
    if (!m_AchieveMentPanel) m_AchieveMentPanel = AchieveMentPanel::Create(*parent);
    if (AchieveMentPanel* missions = m_AchieveMentPanel.Get()) {
        missions->Open(1);
        // While this is set, IsShopClose reports a panel on top and StepBalanceRefresh watches for
        // balance changes made there.
        achievementpanelon = true;
        LogPopupEvent("setting");
        engine::Ref<GameClearPanel> self(this);
        missions->SetCallback([self](MessageResult answer) {
            if (GameClearPanel* screen = self.Get(); screen != nullptr && answer == MessageResult::Yes) {
                screen->achievementpanelon = false;
            }
        });
    }
    PlaySound(SoundManager::EffectType::sound_btn_nomal);
}

void GameClearPanel::StartLoading() {
    // The first call creates the overlay and returns without calling Open; later calls reopen the
    // one that was kept.
    if (!m_LoadingPanel) {
        m_LoadingPanel = PanelUtility::CreatePanel<LoadingVer2Panel>(std::string(LoadingVer2Panel::kTemplate));
        return;
    }
    m_LoadingPanel->Open();
}

void GameClearPanel::EndLoading() {
    if (m_LoadingPanel) m_LoadingPanel->Close();
}

// ---- The +30-carat video and the doubled gauge reward ----

void GameClearPanel::OnClickPlus30() {
    // Checks the state as well as relying on the collider, so a press that still arrives when no
    // ad is ready does nothing.
    if (!isOpened || !adButtonOn) return;
    PlaySound(SoundManager::EffectType::sound_btn_nomal);
    LogPopupEvent("clear_plus30_click");
    // No interstitial after a video the player chose to watch on this screen.
    Account::Instance()->m_clear_video = true;
    engine::Ref<GameClearPanel> self(this);
    Ads().ShowRewardAd(
        [self](AdMgr::ADRewardType answer) {
            GameClearPanel* screen = self.Get();
            if (screen == nullptr || answer != AdMgr::ADRewardType::Close) return;
            // Only notes that the video closed. The reward is handled in StepPlus30FollowUp on a
            // later frame, outside the ad's callback.
            screen->m_viewvideo_end = true;
            screen->m_viewvideo_cooltime = 0.0f;
        },
        ClearScreenAds::kPlus30Spot);
}

// Waits just over 0.01 seconds after the video closed, then runs once. A video closed without
// m_videoview_clear set pays nothing and only refreshes the ad button.
void GameClearPanel::StepPlus30FollowUp(float dt) {
    if (!m_viewvideo_end) return;
    m_viewvideo_cooltime += dt;
    if (m_viewvideo_cooltime <= kVideoAnswerWait) return;
    m_viewvideo_end = false;
    Account* account = Account::Instance();
    if (account->m_videoview_clear) {
        // Set before the popup opens and cleared by its callback. If the popup could not be
        // created it is cleared at once, or IsShopClose would go on reporting it.
        rewardpanelopen = true;
        CheckAchievement();
        PlaySound(SoundManager::EffectType::sound_reward);
        if (!m_RewardObj) {
            m_RewardObj = PanelUtility::CreatePanel<RewardObj>(std::string(RewardObj::kTemplate));
        }
        if (RewardObj* popup = m_RewardObj.Get()) {
            popup->Open(std::to_string(kVideoCarats), false, 0, "");
            engine::Ref<GameClearPanel> self(this);
            popup->SetCallback([self](MessageResult) {
                if (GameClearPanel* screen = self.Get()) screen->rewardpanelopen = false;
            });
        } else {
            rewardpanelopen = false;
        }
        // The carats are added and saved whether or not the popup could be shown, and without
        // waiting for it to close.
        account->m_myqelvo += kVideoCarats;
        SaveDataUtility::Save();
        LogPopupEvent("clear_plus30");
        RefreshBalance();
        account->m_clear_reflash_carat = true;
        // Cleared once the reward is paid, which also lets OnFrame poll the ad button again.
        account->m_videoview_clear = false;
    }
    SetAdButton(Ads().CheckRewardAD());
}

// Works from the account's flag alone and clears it in the same pass, so each time the flag is set
// the extra is paid once.
void GameClearPanel::StepDoubleFollowUp() {
    Account* account = Account::Instance();
    if (!account->m_videoviewmore_clear) return;
    CheckAchievement();
    account->m_myqelvo += kDoubledRewardExtra;
    SaveDataUtility::Save();
    RefreshBalance();
    account->m_clear_reflash_carat = true;
    LogPopupEvent(_gamemode == PlayMode::Stage ? "clear_bonus_double" : "clear_bonus_mode_GaugeReward_x2_get");
    account->m_videoviewmore_clear = false;
    // Off and then on, so that the button's look and collider are applied afresh even if it was
    // lit already.
    SetAdButton(false);
    SetAdButton(Ads().CheckRewardAD());
}
