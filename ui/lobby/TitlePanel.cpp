// The lobby's hooks: its making, its first frame and fade-in, its late-frame one-offs and its frame
// hook (back key, balance, the 0.2-s timer, the hint finger). The buttons are in TitlePanel_Buttons.cpp.

#include "ui/lobby/TitlePanel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/stages/SaveData_Stage.h"
#include "core/time/GlobalVariables.h"
#include "core/time/TimeManager.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/log/Log.h"
#include "platform/text/LabelLocalization.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "play/GameRun.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelUtility.h"
#include "ui/lobby/GamePopupContinuePanel.h"
#include "ui/lobby/HintFinger.h"
#include "ui/lobby/LobbyRewards.h"
#include "ui/lobby/StageMap.h"
#include "ui/popups/GameExitPanel.h"
#include "ui/popups/GamePopupPurchasePanel.h"
#include "ui/ranking/RankingEntry.h"
#include "ui/start/StartManager.h"

namespace {

// The map's fling on a screen of the design's shape; a taller screen flings it less far.
constexpr float kMapMomentum = 80.0f;
constexpr float kDesignAspect = 16.0f / 9.0f;
// The fade-in waits this long (game seconds) before it fills the map, and lifts the cover this long
// after it began to fade.
constexpr float kBeforeFill = 0.01f;
constexpr float kCoverLift = 0.1f;

}  // namespace

engine::Ref<TitlePanel> TitlePanel::instance;

// The clamp comes before the file check: nothing cleared asks for stage 1, and a cleared max_stage
// asks for max_stage again, not one past it.
int TitlePanel::NextStage() {
    const int wanted = std::clamp(Account::Instance()->Last_ClearStageNum() + 1, 1, Account::max_stage);
    return GameRun::PlayableStageUpTo(wanted);
}

// Raises the cover and holds its fade back, so the map is not seen before FadeScreen has filled
// it.
void TitlePanel::OnCreate() {
    Panel::OnCreate();
    if (engine::Object* cover = m_screen.Get()) cover->SetActive(true);
    if (ui::TweenAlpha* fade = m_screen_ta.Get()) fade->SetEnabled(false);
    if (ui::UIRoot* root = GetObject()->GetComponentInParent<ui::UIRoot>()) root->m_check_UpdateScale = true;
    instance = engine::Ref<TitlePanel>(this);
    device::Current().KeepScreenAwake(true);

    const engine::Engine& world = engine::Engine::Current();
    const float width = static_cast<float>(world.ScreenWidth());
    const float height = static_cast<float>(world.ScreenHeight());
    // A width of 0 counts as the design's shape, which avoids the division and leaves the full
    // momentum.
    const float aspect = width > 0.0f ? height / width : kDesignAspect;
    StageMap* map = stageMap.Get();
    engine::Object* mapPanel = map != nullptr ? map->ScrollPanel() : nullptr;
    if (ui::ScrollView* scroll = mapPanel != nullptr ? mapPanel->GetComponent<ui::ScrollView>() : nullptr) {
        // At 720 x 1600 the aspect is 1.25 times the design's, so the momentum is 80 / 1.25 = 64.
        // Shorter screens keep 80.
        scroll->momentumAmount = aspect > kDesignAspect ? kMapMomentum / (aspect / kDesignAspect) : kMapMomentum;
    }
}

// The layout factors are taken here because the first late frame hands them to the map's scroll.
// The fade-in starts last, when the labels are already filled.
void TitlePanel::OnBegin() {
    Panel::OnBegin();
    TakeLayoutFactors();
    Log("lobby_start");
    if (TimeManager::Exists()) TimeManager::Instance()->AccelEnd();
    CheckAchievement();
    LoadData();
    // The source is kept so that OnTeardown unsubscribes from the very object subscribed to here.
    // The listener checks its Ref before it touches the lobby.
    languageSource = &text::CurrentLocalization();
    engine::Ref<TitlePanel> self(this);
    languageSubscription = languageSource->Subscribe([self](const std::string&) {
        if (TitlePanel* lobby = self.Get()) lobby->ShowNextStage();
    });
    if (LobbyRewards* daily = rewards.Get()) daily->StartLoading();
    if (!Account::Instance()->m_adfreebuy) AdMgr::Instance()->ShowBannerAd(false);
    // Arms the late-frame one-offs: oneUpdate false lets the next late frame act, isrope starts
    // the timer. ropecount is not reset here; it starts at 0 from its declaration.
    ropetime = 0.0f;
    oneUpdate = false;
    isrope = true;
    StartRoutine(FadeScreen());
}

// Measures the screen against the design scaled to the same width. 720 x 1600 gives fX 1, fY 1600
// / 1280 = 1.25 and fY_Reverse 0.8. The two are reciprocals, so at most one is below 1: fY on a
// shorter screen, fY_Reverse on a taller one.
void TitlePanel::TakeLayoutFactors() {
    const engine::Engine& world = engine::Engine::Current();
    const float width = static_cast<float>(world.ScreenWidth());
    float height = static_cast<float>(world.ScreenHeight());
    const ui::DeviceScreen& device = ui::CurrentDeviceScreen();
    // From API level 35 the app draws under the system bars: the safe area is what the lobby has.
    if (device.apiLevel >= ui::UIRoot::kSafeAreaApiLevel && device.safeAreaHeight > 0.0f && device.safeAreaHeight != height) {
        height = device.safeAreaHeight;
    }
    // With no usable size the layout keeps the values it had, and nothing is divided by zero.
    if (width <= 0.0f || height <= 0.0f) return;
    layout.fX = width / ui::UIRoot::kDesignWidth;
    const float designHeight = layout.fX * ui::UIRoot::kDesignHeight;
    layout.fY = height / designHeight;
    layout.fY_Reverse = designHeight / height;
}

void TitlePanel::LoadData() {
    Account* account = Account::Instance();
    // The profile gets its own value back; what SetLevel adds is passing it on to GlobalVariables,
    // if there is one.
    SetLevel(account->Last_ClearStageNum());
    ShowBalance();
    const int next = NextStage();
    if (ui::Label* stars = mystars.Get()) stars->SetText(std::to_string(account->CurrentStarCount()));
    ShowNextStage();
    logging::Info("TitlePanel > stage {0} is next ({1} stars, {2} carats)", next, account->CurrentStarCount(),
                  account->MyQelvo());
}

// Runs from LoadData and again on each language change. The word falls back to "Stage" when the
// texts lack the key, and word and number are shaped as one string.
void TitlePanel::ShowNextStage() {
    ui::Label* stage = nextStageLabel.Get();
    if (stage == nullptr) return;
    const text::Localization& texts = text::CurrentLocalization();
    const std::string word = texts.HasKey("stage") ? texts.Get("stage") : std::string("Stage");
    stage->SetText(text::ShapeWhenArabic(word + " " + std::to_string(NextStage()), texts.Language()));
}

void TitlePanel::SetLevel(int level) {
    Account::Instance()->Last_ClearStageNum(level);
    if (GlobalVariables* days = StartManager::kept.globalVariables) days->SetLastLevel(level);
}

void TitlePanel::ShowBalance() {
    if (ui::Label* label = myqelvo.Get()) label->SetText(std::to_string(Account::Instance()->MyQelvo()));
}

void TitlePanel::CheckRanking() {
    if (RankingEntry* entry = ranking.Get()) entry->CheckRanking();
}

// One dot stands for both tabs: it shows while either reports a change and goes off when neither
// does.
void TitlePanel::CheckAchievement() {
    const Account* account = Account::Instance();
    const bool unpaid = account->Achievement_Tab1_Value_Change() || account->Achievement_Tab2_Value_Change();
    if (engine::Object* dot = m_Achievement_Notice.Get()) dot->SetActive(unpaid);
}

// Does nothing until a finger exists, so ShowHintFinger calls it once the new finger is stored.
void TitlePanel::ChangeSoundFinger() {
    HintFinger* finger = _fingerobj.Get();
    if (finger == nullptr) return;
    finger->volume = SoundManager::Exists() && SoundManager::Instance()->IsEffectOn() ? 1.0f : 0.0f;
}

// The order matters: the rows are placed under the full cover, the my-rank box is brought up to
// date, and only then does the fade start. The popups open while the cover is still fading.
engine::Routine TitlePanel::FadeScreen() {
    co_await engine::Wait::Seconds(kBeforeFill);
    if (StageMap* map = stageMap.Get()) {
        map->PlaceAllRows();
        engine::Object* mapPanel = map->ScrollPanel();
        if (ui::Panel* clip = mapPanel != nullptr ? mapPanel->GetComponent<ui::Panel>() : nullptr) {
            // The region is edited in a local copy and has to be set back. Only the centre's x
            // changes.
            ui::ClipRegion region = clip->GetClipRegion();
            region.centerX = 0.0f;
            clip->SetClipRegion(region);
        }
    }
    // The start-up's quiet rank-list request may still be on its way; the my-rank box waits for it.
    Account* account = Account::Instance();
    if (account->isSendRankingList) co_await engine::Wait::Until([account] { return !account->isSendRankingList; });
    CheckRanking();
    if (ui::TweenAlpha* fade = m_screen_ta.Get()) {
        fade->PlayForward();
        fade->ResetToBeginning();
    }

    // The flag is cleared before the popup is made, so a later lobby does not announce the same
    // purchase again.
    if (account->m_purchase_again_success) {
        account->m_purchase_again_success = false;
        if (!m_PopupPurchasePanel) {
            m_PopupPurchasePanel = PanelUtility::CreatePanel<GamePopupPurchasePanel>(std::string(GamePopupPurchasePanel::kTemplate));
        }
        if (GamePopupPurchasePanel* popup = m_PopupPurchasePanel.Get()) {
            popup->Open(GamePopupPurchasePanel::kPurchased, account->GetProductName(account->m_purchase_again_success_num));
            popup->SetCallback([](MessageResult) {});
        }
    }

    // This flag stays set while the question is open; OnContinueAnswer clears it when the player
    // declines. lobbycontinue makes AnyPopupOpen true meanwhile, which keeps the back key from
    // opening the exit question.
    if (account->m_loadstage_success) {
        if (!m_PopupContinuePanel) {
            m_PopupContinuePanel = PanelUtility::CreatePanel<GamePopupContinuePanel>(std::string(GamePopupContinuePanel::kTemplate));
        }
        if (GamePopupContinuePanel* popup = m_PopupContinuePanel.Get()) {
            popup->Open(1);
            lobbycontinue = true;
            engine::Ref<TitlePanel> self(this);
            popup->SetCallback([self](MessageResult answer) {
                if (TitlePanel* lobby = self.Get()) lobby->OnContinueAnswer(answer);
            });
        }
    }

    co_await engine::Wait::Seconds(kCoverLift);
    // A start may already have raised the cover again for the scene change.
    if (!m_stagestart) {
        if (engine::Object* cover = m_screen.Get()) cover->SetActive(false);
    }
    account->m_ad_ShowInterstitial_ison = false;
    account->m_ad_ShowFullScreenAd_ison = false;
    co_await engine::Wait::NextFrame();
}

// Ok stores the kept stage in the profile before the delayed close, as the scene change reads the
// choice from there. Any other answer drops the flag, the data in memory and the saved stage. Ok
// without kept data, or with a start already under way, leaves all of that as it is.
void TitlePanel::OnContinueAnswer(MessageResult answer) {
    Account* account = Account::Instance();
    const std::shared_ptr<Save_Stage> kept = account->m_loadstage_data;
    // BeginStart stands last because it takes the start: it must not run when there is no stage to
    // go on with.
    if (answer == MessageResult::Ok && kept != nullptr && BeginStart()) {
        account->select_stagenum = kept->stagenum;
        account->m_gameplay_replay = false;
        account->GameMode(0);
        logging::Info("TitlePanel > stage {0} goes on where it was left", kept->stagenum);
        StartRoutine(DelayClose());
        PlayButtonSound();
    } else if (answer != MessageResult::Ok) {
        account->m_loadstage_success = false;
        account->m_loadstage_data.reset();
        SaveData_Stage::Save_Stage_Clean();
    }
    lobbycontinue = false;
    ShowBalance();
}

// Does one job per timer step, with oneUpdate marking it done. At ropecount 0 the map springs to
// the player's row; at 1 the finger appears if no stage is cleared. From 2 on there is nothing to
// do. A missing map still counts as done and is not tried again.
void TitlePanel::OnLateFrame() {
    if (oneUpdate) return;
    if (ropecount == 0) {
        if (StageMap* map = stageMap.Get()) map->ScrollToProgress(layout);
        oneUpdate = true;
    } else if (ropecount == 1) {
        if (Account::Instance()->Last_ClearStageNum() == 0) ShowHintFinger();
        oneUpdate = true;
    }
}

// The finger is made under the scroll panel, so it moves with the map and its position is in that
// panel's space. Without a map or template the lobby goes on with no finger.
void TitlePanel::ShowHintFinger() {
    StageMap* map = stageMap.Get();
    engine::Object* mapPanel = map != nullptr ? map->ScrollPanel() : nullptr;
    const engine::Template* finger = engine::Templates::Find(HintFinger::kTemplate);
    if (mapPanel == nullptr || finger == nullptr) {
        logging::WriteOnce(logging::Level::Warning, "TitlePanel: no hint finger to show over stage 1");
        return;
    }
    engine::Object* made = engine::Instantiate(*finger, mapPanel);
    if (made == nullptr) return;
    made->SetLocalPosition(map->FirstStageFingerPosition());
    _fingerobj = made->GetComponent<HintFinger>();
    // From here OnFrame watches for the first drag, which hides the finger.
    _fingeron = true;
    ChangeSoundFinger();
}

void TitlePanel::OnFrame() {
    Account* account = Account::Instance();
    // The return below skips the rest of the hook for that frame: the timer does not advance and
    // popupUpBeforeThisFrame keeps its value.
    if (engine::Engine::Current().Input().BackKeyDown()) {
        // While a loading overlay is up the lobby waits a frame.
        if (account->m_isloadpanelon) return;
        if (!AnyPopupOpen() && !popupUpBeforeThisFrame) OnBackKey();
    }
    RefreshBalanceOfOpenPopups();
    TickRopeTimer();
    // The finger is hidden, not destroyed, and clearing _fingeron ends this check.
    if (_fingeron) {
        StageMap* map = stageMap.Get();
        if (map != nullptr && map->WasDragged()) {
            if (HintFinger* finger = _fingerobj.Get()) finger->GetObject()->SetActive(false);
            _fingeron = false;
        }
    }
    // The exit question is left out on purpose: with it on top, a back press must still reach
    // OnBackKey, which closes it. The lobby itself does not count as a panel above either.
    const Panel* top = PanelManager::Exists() ? PanelManager::Instance()->Peek() : nullptr;
    popupUpBeforeThisFrame = AnyPopupOpen() || (top != nullptr && top != this && top != gameExitPanel.Get());
}

// Tests the open flags, not the cached Refs, since a popup that was made once can stay cached
// after it closes.
bool TitlePanel::AnyPopupOpen() const {
    const RankingEntry* entry = ranking.Get();
    const LobbyRewards* daily = rewards.Get();
    return shopopen || settingpanelon || achievementpanelon || lobbycontinue || (daily != nullptr && daily->IsRewardPopupOpen()) ||
           (entry != nullptr && (entry->rankcreateon || entry->rankliston));
}

void TitlePanel::OnBackKey() {
    if (GameExitPanel* exit = gameExitPanel.Get(); exit != nullptr && exit->IsOpened()) {
        exit->OnClickResume();
    } else {
        OpenExitPopup();
    }
    GameExitPanel* exit = gameExitPanel.Get();
    if (exit == nullptr) return;
    // A No undoes the ad swap made by OpenExitPopup: the square banner goes and the lobby's banner
    // returns. The callback is set after either branch, so it is in place for a panel that was
    // only just created.
    exit->SetCallback([](MessageResult answer) {
        if (answer != MessageResult::No) return;
        AdMgr::Instance()->Destroy_Squarebanner(false);
        AdMgr::Instance()->ShowBannerAd(false);
    });
}

// A panel made here is not sent Open; only a cached one is. The ads are swapped after the null
// check, so if creation fails the lobby keeps its banner.
void TitlePanel::OpenExitPopup() {
    Log("GameExit_Open");
    if (!gameExitPanel) {
        gameExitPanel = PanelUtility::CreatePanel<GameExitPanel>(std::string(GameExitPanel::kTemplate));
    } else {
        gameExitPanel->Open();
    }
    if (!gameExitPanel) return;
    AdMgr::Instance()->Destroy_banner(false);
    AdMgr::Instance()->ShowSquareBannerAd(false);
}

// Acts once per carat purchase. The flag is cleared only after a refresh, so a purchase noticed
// while no listed popup is open waits for a later frame.
void TitlePanel::RefreshBalanceOfOpenPopups() {
    Account* account = Account::Instance();
    if (!account->m_shopbuyqelvo) return;
    const bool shown = (shopopen && ShopPanel) || (settingpanelon && m_PanelSetting) ||
                       (achievementpanelon && m_PanelAchieveMent) || (lobbycontinue && m_PopupContinuePanel);
    if (!shown) return;
    ShowBalance();
    if (lobbycontinue) {
        if (GamePopupContinuePanel* popup = m_PopupContinuePanel.Get()) popup->ShowBalance();
    }
    if (achievementpanelon && m_PanelAchieveMent) CheckAchievement();
    account->m_shopbuyqelvo = false;
}

// The frame that reaches 0.2 s only adds its time; the step comes a frame later. With frames of
// 0.0625 s the fourth brings 0.25 and the fifth steps.
void TitlePanel::TickRopeTimer() {
    if (!isrope) return;
    if (ropetime < kRopeSeconds) {
        ropetime += engine::Time::DeltaTime();
        return;
    }
    switch (ropecount) {
        case 0:
            // Clearing oneUpdate lets OnLateFrame run its job for the new count, and the zeroed
            // time gives that job its own 0.2 s.
            oneUpdate = false;
            ropetime = 0.0f;
            ropecount = 1;
            break;
        case 1:
            // The second step stops the timer; OnLateFrame has no job for count 2.
            oneUpdate = false;
            isrope = false;
            ropecount = 2;
            break;
        default:
            isrope = false;
            ropecount = 3;
            break;
    }
}

void TitlePanel::OnTeardown() {
    Panel::OnTeardown();
    // languageSource is null if OnBegin never ran, and then there is nothing to unsubscribe.
    if (languageSource != nullptr) languageSource->Unsubscribe(languageSubscription);
    languageSource = nullptr;
    // When another lobby has already put itself in `instance`, its entry must survive this one's
    // teardown.
    if (!instance || instance.Get() == this) instance.Reset();
}

// Without a FirebaseMgr the event is dropped, not kept for later.
void TitlePanel::Log(std::string_view event) {
    if (FirebaseMgr::Exists()) FirebaseMgr::Instance()->FirebaseLog(event);
}

// Silent when no SoundManager exists, so the button handlers need no check of their own.
void TitlePanel::PlayButtonSound() {
    if (SoundManager::Exists()) SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_btn_nomal);
}
