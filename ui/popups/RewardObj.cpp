/*
 * Runs the reward popup as a small state machine. Open fills the popup and may start the
 * countdown, and the ad callbacks only record that an ad has closed. OnFrame then waits briefly,
 * reads the profile's reward flag and, if it is raised, starts Close_Temp, which shrinks the popup
 * and hands over to Open_Temp for the doubled amount. The member unsettled links OnFrame,
 * Close_Temp and Close, so a paid doubling is booked whichever path ends first. OnCreate has to
 * run before the rest, because it sets ads, which they use unchecked.
 */
#include "ui/popups/RewardObj.h"

#include <cmath>
#include <string_view>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/text/LabelLocalization.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Tween.h"
#include "ui/popups/AnalyticsEvent.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"

namespace {

// Passes a missing node on as null, so a prefab without some part leaves a null member that later
// code tests before use.
template <typename T>
T* Part(engine::Object* node) {
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

// The static is built on the first call and shared by the popups, so the unowned ads pointer stays
// valid after any one popup is gone.
RewardAds& StandInAds() {
    static AdMgrRewardAds ads;
    return ads;
}

// The analytics event of a press on the ad button, by opener; none for the others.
std::string_view AdClickEvent(int getspot) {
    switch (getspot) {
        case 1: return "ad_lobby_TimeBonus_x2_click";
        case 2: return "ad_clear_stage_GaugeReward_x2_click";
        case 3: return "ad_clear_mode_GaugeReward_x2_click";
        case 9: return "ad_achievement_x2_click";
        default: return {};
    }
}

// Openers 2 and 3 share one flag; an id outside the four cases raises nothing.
void RaiseWatchMoreFlag(Account& account, int getspot) {
    switch (getspot) {
        case 1: account.m_videoviewmore_title = true; break;
        case 2:
        case 3: account.m_videoviewmore_clear = true; break;
        case 9: account.m_videoviewmore_achievement = true; break;
        default: break;
    }
}

}  // namespace

void RewardObj::OnCreate() {
    // No opening tweens: the popup plays its own grow.
    if (ads == nullptr) ads = &StandInAds();
    engine::Object& root = *GetObject();
    engine::Object* reward = root.Find("Reward");
    RewardLabel_shadow = Part<ui::Label>(root.Find("Reward/name"));
    m_tweenscale = Part<ui::TweenScale>(reward);
    m_tweenalpha = Part<ui::TweenAlpha>(reward);
    ADBtn = root.Find("Reward/Button_ad");
    AdBtn_ts = Part<ui::TweenScale>(ADBtn);
    AdBtn_btn = Part<ui::Button>(ADBtn);
    AD_cover = root.Find("Reward/Button_ad/Btnimg/cover");
    time_ad_obj = root.Find("Reward/time_ad");
    time_ad_count = Part<ui::Label>(root.Find("Reward/time_ad/Label"));
    BindPopupButton(root, "Reward/Button_close", [this] { CloseRewardObj(); });
    BindPopupButton(root, "Reward/Button_ad", [this] { MoreAdBtn(); });
}

void RewardObj::Open(const std::string& icon_label, bool doubleon, int getspot, const std::string& icon_label_ad) {
    Panel::Open();
    if (engine::Object* reward = GetObject()->Find("Reward")) reward->SetActive(true);
    PlayGrow(true);
    ShowTitle(icon_label);
    m_icon_label_ad = icon_label_ad;
    m_getspot = getspot;
    isvaluechange = false;
    unsettled = Doubling::None;
    time_ad_start = false;
    time_ad_time = 0.0f;

    if (ADBtn != nullptr) ADBtn->SetActive(doubleon);
    // The countdown needs both the opener's consent and a loaded interstitial; otherwise its
    // display is hidden.
    const bool countdown = doubleon && ads->Check_rewardedInterstitialAd();
    if (countdown) {
        // The text is set by hand because OnFrame rounds down: one frame later 6.0 - 0.02 = 5.98
        // already shows "5".
        if (time_ad_count != nullptr) time_ad_count->SetText("6");
        time_ad_time = kCountdownSeconds;
        time_ad_start = true;
    }
    if (time_ad_obj != nullptr) time_ad_obj->SetActive(countdown);

    SetAdButtonEnabled(false);
    if (AD_cover != nullptr) AD_cover->SetActive(false);
    const bool adReady = ads->CheckRewardAD();
    SetAdButtonEnabled(adReady);
    // OnFrame starts this tween only when it finds it disabled, so an ad that is ready at opening
    // must have it started here.
    if (adReady && AdBtn_ts != nullptr) AdBtn_ts->PlayForward();
    if (AD_cover != nullptr) AD_cover->SetActive(!adReady);
}

void RewardObj::MoreAdBtn() {
    // The second test refuses a press between an ad's close and the reading of its reward flag.
    if (!isOpened || m_viewvideo_end) return;
    if (const std::string_view event = AdClickEvent(m_getspot); !event.empty()) LogPopupEvent(event);
    popup_sound::Confirmed();
    // The answer may arrive after the popup is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<RewardObj> self(this);
    ads->ShowRewardAd(
        [self](AdMgr::ADRewardType answer) {
            RewardObj* popup = self.Get();
            if (popup == nullptr || answer != AdMgr::ADRewardType::Close) return;
            popup->m_viewvideo_cooltime = 0.0f;
            popup->m_viewvideo_end = true;
        },
        RewardAds::kRewardPopupSpot);
}

void RewardObj::OnFrame() {
    Account* account = Account::Instance();
    if (m_viewvideo_end) {
        m_viewvideo_cooltime += engine::Time::DeltaTime();
        // A frame of 0.016 s passes this at once; frames of 0.008 s need two.
        if (m_viewvideo_cooltime > kAnswerWait) {
            m_viewvideo_end = false;
            // The callback tells only that the ad closed; this flag tells that it paid. Without it
            // the button goes dark, though the block below can light it again in the same frame if
            // another ad is ready.
            if (account->m_videoview_rewardobj) {
                isvaluechange = true;
                // Set before the routine starts, so that a Close during the animation still finds
                // something to settle.
                unsettled = Doubling::Video;
                StartRoutine(Close_Temp(Doubling::Video));
            } else {
                SetAdButtonEnabled(false);
                if (AD_cover != nullptr) AD_cover->SetActive(true);
            }
        }
    }
    if (!account->m_videoview_rewardobj) {
        if (ads->CheckRewardAD()) {
            if (AdBtn_btn != nullptr) AdBtn_btn->SetColliderEnabled(true);
            // The tween's enabled state serves as memory of the last readiness, so PlayForward
            // runs once when an ad becomes ready and not on every frame.
            if (AdBtn_ts != nullptr && !AdBtn_ts->IsEnabled()) {
                AdBtn_ts->SetEnabled(true);
                AdBtn_ts->PlayForward();
                if (AD_cover != nullptr) AD_cover->SetActive(false);
            }
        } else {
            SetAdButtonEnabled(false);
            if (AD_cover != nullptr) AD_cover->SetActive(true);
        }
    }
    if (time_ad_start && !ads->IsShowingAd()) {
        time_ad_time -= engine::Time::DeltaTime();
        // The count ends at 1, not 0: 5.4 shows "5", 1.2 shows "1", and 1.0 starts the
        // interstitial, about five seconds after opening.
        if (time_ad_time > 1.0f) {
            if (time_ad_count != nullptr) time_ad_count->SetText(std::to_string(static_cast<int>(std::floor(time_ad_time))));
        } else {
            // Stopped before the ad is requested, or the next frame could request it again.
            StopCountdown();
            StartShow_rewardedInterstitialAd();
        }
    }
    if (m_viewvideo_end_rewardInterstitialAd) {
        // Counts real time, so this wait also passes while the game's time stands still.
        m_viewvideo_cooltime_rewardInterstitialAd += engine::Time::RealDeltaTime();
        if (m_viewvideo_cooltime_rewardInterstitialAd > kAnswerWait) {
            m_viewvideo_end_rewardInterstitialAd = false;
            if (account->m_videoview_result_Rewardedinterstitial) {
                LogPopupEvent("reward_continue_count");
                isvaluechange = true;
                unsettled = Doubling::Interstitial;
                StartRoutine(Close_Temp(Doubling::Interstitial));
            }
        }
    }
}

void RewardObj::StartShow_rewardedInterstitialAd() {
    if (m_getspot == 2 || m_getspot == 3 || m_getspot == 9) Account::Instance()->m_clear_video = true;
    engine::Ref<RewardObj> self(this);
    ads->ShowRewardedInterstitialAd([self](AdMgr::ADRewardType answer) {
        RewardObj* popup = self.Get();
        if (popup == nullptr || answer != AdMgr::ADRewardType::Close) return;
        popup->m_viewvideo_cooltime_rewardInterstitialAd = 0.0f;
        popup->m_viewvideo_end_rewardInterstitialAd = true;
    });
}

engine::Routine RewardObj::Close_Temp(Doubling source) {
    Account* account = Account::Instance();
    const bool video = source == Doubling::Video;
    // OnFrame has already seen this flag raised when it starts the routine, so the wait normally
    // ends at once.
    co_await engine::Wait::Until([account, video] {
        return video ? account->m_videoview_rewardobj : account->m_videoview_result_Rewardedinterstitial;
    });
    PlayGrow(false);
    // A running countdown would otherwise start an interstitial over the doubled reward. The
    // interstitial path has stopped it already.
    if (video) StopCountdown();
    // Lets the shrink finish before Open_Temp restarts the same tweens.
    co_await engine::Wait::Seconds(kShrinkSeconds);
    StartRoutine(Open_Temp());
    SettleDoubling();
    co_await engine::Wait::NextFrame();
}

engine::Routine RewardObj::Open_Temp() {
    SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_reward);
    PlayGrow(true);
    ShowTitle(m_icon_label_ad);
    // The button goes away so that the doubled reward offers no second doubling.
    if (ADBtn != nullptr) ADBtn->SetActive(false);
    co_await engine::Wait::NextFrame();
}

// Safe to call twice: the first call resets unsettled, so when both Close and Close_Temp get here
// the opener's flag is raised once.
void RewardObj::SettleDoubling() {
    if (unsettled == Doubling::None) return;
    Account* account = Account::Instance();
    RaiseWatchMoreFlag(*account, m_getspot);
    if (unsettled == Doubling::Video) account->m_videoview_rewardobj = false;
    if (unsettled == Doubling::Interstitial) account->m_videoview_result_Rewardedinterstitial = false;
    unsettled = Doubling::None;
}

bool RewardObj::Close() {
    if (!isOpened) return false;
    Account* account = Account::Instance();
    // An ad that closed a moment ago is answered now rather than left to a later opening.
    if (m_viewvideo_end && account->m_videoview_rewardobj) {
        isvaluechange = true;
        unsettled = Doubling::Video;
    }
    if (m_viewvideo_end_rewardInterstitialAd && account->m_videoview_result_Rewardedinterstitial) {
        isvaluechange = true;
        unsettled = Doubling::Interstitial;
    }
    // Both waits are dropped, so the next opening does not begin in the middle of an old answer.
    m_viewvideo_end = false;
    m_viewvideo_end_rewardInterstitialAd = false;
    // Settled before the base close, so the opener's flag is already up when the result is
    // delivered.
    SettleDoubling();
    result = isvaluechange ? MessageResult::YesDouble : MessageResult::Yes;
    return ResultPanel::Close();
}

void RewardObj::CloseRewardObj() {
    if (!isOpened) return;
    popup_sound::Cancelled();
    Close();
}

void RewardObj::ShowTitle(const std::string& amount) {
    if (RewardLabel_shadow == nullptr) return;
    const std::string word = text::CurrentLocalization().Get("Carat");
    // Only the translated word goes through Arabic shaping; the " x" and the amount are appended
    // afterwards, unshaped.
    RewardLabel_shadow->SetText(text::ShapeWhenArabic(word, Account::Instance()->m_LastLanguage) + " x" + amount);
}

// One pair of tweens serves both directions: the end values are swapped and the tween always plays
// forward. The rewind makes a finished tween start again from its new first value.
void RewardObj::PlayGrow(bool grow) {
    const float from = grow ? 0.0f : 1.0f;
    const float to = grow ? 1.0f : 0.0f;
    if (m_tweenscale != nullptr) {
        m_tweenscale->from = {from, from, from};
        m_tweenscale->to = {to, to, to};
        m_tweenscale->ResetToBeginning();
        m_tweenscale->PlayForward();
    }
    if (m_tweenalpha != nullptr) {
        m_tweenalpha->from = from;
        m_tweenalpha->to = to;
        m_tweenalpha->ResetToBeginning();
        m_tweenalpha->PlayForward();
    }
}

// Collider and tween change together, since OnFrame reads the tween's state to judge the button.
void RewardObj::SetAdButtonEnabled(bool enabled) {
    if (AdBtn_btn != nullptr) AdBtn_btn->SetColliderEnabled(enabled);
    if (AdBtn_ts != nullptr) AdBtn_ts->SetEnabled(enabled);
}

void RewardObj::StopCountdown() {
    time_ad_start = false;
    if (time_ad_obj != nullptr) time_ad_obj->SetActive(false);
}
