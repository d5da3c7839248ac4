// The interstitial, the two rewarded slots and the rewarded interstitial.

#include "core/profile/Account.h"
#include "services/ads/AdMgr.h"
#include "services/ads/AdMgr_Internal.h"

using admgr_detail::Answer;
using admgr_detail::AnswerOnce;
using admgr_detail::Bound;
using admgr_detail::DestroyAd;
using Kind = AdsSdk::FullScreenKind;
using Result = AdMgr::ADRewardType;

namespace {

// The profile flag a spot's earned reward raises; none for other spots.
bool* SpotFlag(Account& account, int spot) {
    // The spot comes from ShowRewardAd: spot 4 raises m_videoview_game, while 0 or 11 gives
    // nullptr and OnRewardEarned raises no flag.
    switch (spot) {
        case 1: return &account.m_videoview_title;
        case 2: return &account.m_videoview_clear;
        case 3: return &account.m_videoview_result;
        case 4: return &account.m_videoview_game;
        case 5: return &account.m_videoview_attendance;
        case 6: return &account.m_videoview_rewardobj;
        case 7: return &account.m_videoview_game_startball;
        case 8: return &account.m_videoview_rewardbridge;
        case 9: return &account.m_videoviewmore_achievement;
        case 10: return &account.m_videoview_startstagecontinue;
        default: return nullptr;
    }
}

// The full-screen flag is what keeps OnAppStateChanged from showing an app-open ad. The rewarded
// interstitial passes false and leaves the interstitial flag alone.
void RaiseFullScreenFlags(bool interstitialToo) {
    Account* account = Account::Instance();
    if (interstitialToo) account->m_ad_ShowInterstitial_ison = true;
    account->m_ad_ShowFullScreenAd_ison = true;
}

void ClearFullScreenFlags() {
    Account* account = Account::Instance();
    account->m_ad_ShowInterstitial_ison = false;
    account->m_ad_ShowFullScreenAd_ison = false;
}

}  // namespace

// The returned struct holds references, so writing to its fields changes the manager's own
// members. A number other than 2 selects slot 1.
AdMgr::RewardSlot AdMgr::Slot(int slot) {
    if (slot == 2) {
        return {rewardedVideo_2, rewardedVideoLoadedAtUtc_2, m_is_reward_loading_2, callback_rewardvideo_2};
    }
    return {rewardedVideo_1, rewardedVideoLoadedAtUtc_1, m_is_reward_loading_1, callback_rewardvideo_1};
}

// ---- Interstitial ----

void AdMgr::RequestInterstitial_Ad() {
    if (m_is_interstitial_loading) return;
    LoadFullScreen(Kind::Interstitial, interstitialAdUnitID, &AdMgr::m_is_interstitial_loading,
                   [](AdMgr& manager, std::shared_ptr<AdsSdk::FullScreenAd> ad) {
                       if (!ad) return;
                       ad->events.closed = Bound(&manager, [](AdMgr& self) {
                           // The profile flags are cleared before the answer, so the callback
                           // already sees that no full-screen ad is up.
                           ClearFullScreenFlags();
                           self.appopening_banner_click = false;
                           AnswerOnce(self.callback_intergame, Result::Close);
                       });
                       ad->events.clicked =
                           Bound(&manager, [](AdMgr& self) { self.appopening_banner_click = true; });
                       // The held ad is replaced only once a new one has arrived; a failed load
                       // returns above and leaves it in place.
                       DestroyAd(manager.interstital_ad);
                       manager.interstital_ad = std::move(ad);
                       manager.interstitialLoadedAtUtc = DateTime::UtcNow();
                   });
}

// Answers at once when nothing can be shown: Close if ads are off, bought away or none is held,
// LoadFail if the held one cannot be shown. Otherwise the callback waits for the closed event set
// in RequestInterstitial_Ad.
void AdMgr::ShowInterstitial_Ad(Callback callback) {
    if (AdsOff() || AdFree() || !interstital_ad) {
        Answer(callback, Result::Close);
        return;
    }
    if (!interstital_ad->CanShow()) {
        Answer(callback, Result::LoadFail);
        return;
    }
    RaiseFullScreenFlags(true);
    callback_intergame = std::move(callback);
    interstital_ad->Show({});
}

void AdMgr::ReLoadInterstitial_Ad() {
    if (AdFree() || AdsOff() || m_is_interstitial_loading) return;
    // A fresh ad is kept; a stale, used or absent one is dropped together with its load time
    // before the new request.
    if (IsFresh(interstital_ad, interstitialLoadedAtUtc)) return;
    Init_Interstitial_Ad();
    RequestInterstitial_Ad();
}

void AdMgr::Init_Interstitial_Ad() {
    DestroyAd(interstital_ad);
    interstitialLoadedAtUtc = DateTime();
}

// ---- Rewarded slots ----

void AdMgr::LoadRewardRV(int slot) {
    // Each slot has its own loading flag, so the two can load side by side from the same ad unit.
    if (Slot(slot).loading) return;
    LoadFullScreen(Kind::Rewarded, rewardRvAdUnitID,
                   slot == 2 ? &AdMgr::m_is_reward_loading_2 : &AdMgr::m_is_reward_loading_1,
                   [slot](AdMgr& manager, std::shared_ptr<AdsSdk::FullScreenAd> ad) {
                       if (!ad) {
                           // Until a rewarded ad has loaded in either slot, a failure is logged
                           // under the name ending in _first.
                           manager.LogEvent(manager.m_reward_firstload ? "ad_rewardload_fail"
                                                                       : "ad_rewardload_fail_first");
                           return;
                       }
                       // The slot number is bound to the ad at load time, so its close reaches the
                       // right slot even after reward_step has moved on.
                       ad->events.closed =
                           Bound(&manager, [slot](AdMgr& self) { self.OnRewardClosed(slot); });
                       RewardSlot held = manager.Slot(slot);
                       DestroyAd(held.ad);
                       held.ad = std::move(ad);
                       held.loadedAt = DateTime::UtcNow();
                       manager.m_reward_firstload = true;
                   });
}

bool AdMgr::CheckRewardAD() {
    if (AdsOff()) return false;
    // 3 - preferred turns 1 into 2 and 2 into 1. Example: reward_step is false, slot 1 is empty
    // and slot 2 holds a ready ad, so taken becomes 2, reward_step becomes true and ShowRewardAd
    // plays slot 2.
    const int preferred = reward_step ? 2 : 1;
    const int taken = Slot(preferred).ad ? preferred : (Slot(3 - preferred).ad ? 3 - preferred : 0);
    if (taken == 0 || !Slot(taken).ad->CanShow()) return false;
    reward_step = taken == 2;
    return true;
}

// Plays the slot chosen by reward_step, so CheckRewardAD should come first: it moves the choice to
// the slot that holds an ad. A slot that cannot be shown answers LoadFail and leaves the state as
// it was.
void AdMgr::ShowRewardAd(Callback callback, int _getspot) {
    const int slot = reward_step ? 2 : 1;
    RewardSlot shown = Slot(slot);
    if (AdsOff() || !shown.ad || !shown.ad->CanShow()) {
        Answer(callback, Result::LoadFail);
        return;
    }
    // The other slot loads while this one plays, unless it is loading or ready already.
    const int other = 3 - slot;
    RewardSlot next = Slot(other);
    if (!next.loading && !(next.ad && next.ad->CanShow())) {
        DestroyAd(next.ad);
        next.loadedAt = DateTime();
        LoadRewardRV(other);
    }
    // Everything the later events need is stored before Show: the callback for OnRewardClosed and
    // the spot for OnRewardEarned.
    shown.callback = std::move(callback);
    // The next show prefers the other slot: after slot 1 plays, reward_step is true.
    reward_step = other == 2;
    m_getspot = _getspot;
    RaiseFullScreenFlags(true);
    shown.ad->Show(Bound(this, [](AdMgr& manager) { manager.OnRewardEarned(); }));
}

// Runs when the network grants the reward, apart from the close. The profile counters are left to
// OnFrame, which picks up Success_RewardAd.
void AdMgr::OnRewardEarned() {
    Success_RewardAd = true;
    Account* account = Account::Instance();
    account->UpdateAchievement(true, AchievementDailyType::WatchAD, AchievementType::None);
    if (bool* flag = SpotFlag(*account, m_getspot)) *flag = true;
}

// The slot is emptied and the flags cleared before the answer, so a callback that asks for another
// ad finds the finished one gone. The callback gets Close whether or not a reward was earned; the
// reward itself shows in the spot flag.
void AdMgr::OnRewardClosed(int slot) {
    ClearFullScreenFlags();
    RewardSlot closed = Slot(slot);
    DestroyAd(closed.ad);
    closed.loadedAt = DateTime();
    AnswerOnce(closed.callback, Result::Close);
}

void AdMgr::ReLoadRewardAD() {
    if (AdsOff() || m_is_reward_loading_1 || m_is_reward_loading_2) return;
    // One fresh slot is enough to leave both alone.
    if (IsFresh(rewardedVideo_1, rewardedVideoLoadedAtUtc_1) ||
        IsFresh(rewardedVideo_2, rewardedVideoLoadedAtUtc_2)) {
        return;
    }
    for (int slot : {1, 2}) {
        RewardSlot dropped = Slot(slot);
        DestroyAd(dropped.ad);
        dropped.loadedAt = DateTime();
    }
    // Only slot 1 is refilled; ShowRewardAd loads slot 2 when slot 1 plays.
    LoadRewardRV(1);
}

// ---- Rewarded interstitial ----

void AdMgr::RequestAndLoadInterstitialAd() {
    // Despite the name, this loads the rewarded interstitial; the plain one is loaded by
    // RequestInterstitial_Ad.
    if (m_is_rewardedInterstitial_loading) return;
    LoadFullScreen(
        Kind::RewardedInterstitial, reward_interstitialAdUnitID, &AdMgr::m_is_rewardedInterstitial_loading,
        [](AdMgr& manager, std::shared_ptr<AdsSdk::FullScreenAd> ad) {
            if (!ad) return;
            ad->events.closed = Bound(&manager, [](AdMgr& self) { self.OnRewardedInterstitialClosed(); });
            // The one shown before stays held until this one replaces it.
            DestroyAd(manager.rewardedInterstitialAd);
            manager.rewardedInterstitialAd = std::move(ad);
            manager.rewardinterstitialLoadedAtUtc = DateTime::UtcNow();
        });
}

bool AdMgr::Check_rewardedInterstitialAd() const {
    return !AdsOff() && rewardedInterstitialAd && rewardedInterstitialAd->CanShow();
}

// Answers Close when no ad is ready, the same value as after a finished ad, so the caller tells a
// reward by m_videoview_result_Rewardedinterstitial.
void AdMgr::ShowRewardedInterstitialAd(Callback callback) {
    if (!Check_rewardedInterstitialAd()) {
        Answer(callback, Result::Close);
        return;
    }
    callback_rewardinterstitialvideo = std::move(callback);
    RaiseFullScreenFlags(false);
    rewardedInterstitialAd->Show(Bound(this, [](AdMgr&) {
        Account* account = Account::Instance();
        account->m_videoview_result_Rewardedinterstitial = true;
        account->UpdateAchievement(true, AchievementDailyType::WatchAD, AchievementType::None);
    }));
}

void AdMgr::OnRewardedInterstitialClosed() {
    // Only this flag is lowered, because showing this ad raised only this one.
    Account::Instance()->m_ad_ShowFullScreenAd_ison = false;
    // The next load is requested before the callback runs, so a reload asked for by the callback
    // while it is pending does nothing.
    RequestAndLoadInterstitialAd();
    AnswerOnce(callback_rewardinterstitialvideo, Result::Close);
}

void AdMgr::ReLoadRewardedInterstitialAd() {
    if (AdsOff() || m_is_rewardedInterstitial_loading) return;
    // A fresh ad stays; otherwise it is dropped first, so none is held while the new load runs.
    if (IsFresh(rewardedInterstitialAd, rewardinterstitialLoadedAtUtc)) return;
    DestroyAd(rewardedInterstitialAd);
    rewardinterstitialLoadedAtUtc = DateTime();
    RequestAndLoadInterstitialAd();
}
