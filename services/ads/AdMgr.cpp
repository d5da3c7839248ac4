/*
 * Brings the ad network up and holds what the ad kinds share: the full-screen loader, the age test
 * and the banners. OnCreate reads the unit ids and wires the consent hooks, then StartProcess
 * waits for consent and initializes the network. The network's answer starts the rewarded loads
 * and raises AdLoadEnd. AdsLoad waits for that flag before it asks for banners, the interstitial
 * and the app-open ad, so StartAdsLoad may be called before the network is ready.
 */
#include "services/ads/AdMgr.h"

#include "core/profile/Account.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "services/ads/AdMgr_Internal.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/consent/Admgr_UMP.h"

using admgr_detail::Bound;
using admgr_detail::DestroyAd;
using admgr_detail::DestroyBanner;

void AdMgr::OnCreate() {
    engine::KeepAcrossScenes(GetObject());
    const settings::Settings& current = settings::Current();
    bannerAdUnitID = current.GetString("ads.unitIds.banner");
    SquarebannerAdUnitID = current.GetString("ads.unitIds.squareBanner");
    interstitialAdUnitID = current.GetString("ads.unitIds.interstitial");
    rewardRvAdUnitID = current.GetString("ads.unitIds.rewarded");
    reward_interstitialAdUnitID = current.GetString("ads.unitIds.rewardedInterstitial");
    appopeningAdUnitID = current.GetString("ads.unitIds.appOpen");
    appopening_isProduction = current.GetBool("ads.appOpenProduction");
    // The game's consent manager; tests may put their own step in its place before the next frame.
    consent.exists = [] { return Admgr_UMP::Exists(); };
    consent.start = [] { Admgr_UMP::Instance()->StartProcess(); };
    consent.done = [] { return Admgr_UMP::Exists() && Admgr_UMP::Instance()->m_init; };
    consent.markDone = [] { Admgr_UMP::Instance()->m_init = true; };
    // The consent manager gets this as a hook; it does nothing when no network is installed.
    Admgr_UMP::raiseAdEventsOnMainLoop = [] {
        if (AdsSdk* sdk = AdsSdk::Installed()) sdk->SetRaiseEventsOnMainLoop(true);
    };
    StartRoutine(StartProcess());
}

// Runs over several frames: wait for the consent manager to exist, start the consent step, wait
// for its end, then initialize the network. An empty hook counts as a condition already met, so
// its wait is skipped.
engine::Routine AdMgr::StartProcess() {
    // The app wires the consent step right after making the manager: look from the next frame on.
    co_await engine::Wait::NextFrame();
    while (consent.exists && !consent.exists()) co_await engine::Wait::NextFrame();
    if (AdsOff()) {
        // No consent is asked and the network never starts: no ad is ever loaded.
        if (consent.markDone) consent.markDone();
        co_return;
    }
    if (consent.start) consent.start();
    while (consent.done && !consent.done()) co_await engine::Wait::NextFrame();
    AdsSdk* sdk = Sdk();
    if (sdk == nullptr) co_return;
    sdk->Initialize(Bound(this, [](AdMgr& manager) {
        // A repeated answer from the network is ignored, so the first loads are started once.
        if (manager.AdLoadEnd) return;
        manager.AdLoadEnd = true;
        manager.LoadRewardRV(1);
        manager.RequestAndLoadInterstitialAd();
    }));
}

void AdMgr::StartAdsLoad() {
    if (AdsOff() || adsLoadStarted) return;
    adsLoadStarted = true;
    StartRoutine(AdsLoad());
}

// Polls AdLoadEnd frame by frame. The purchase is checked after that wait, so ads bought in the
// meantime stop these loads.
engine::Routine AdMgr::AdsLoad() {
    while (!AdLoadEnd) co_await engine::Wait::NextFrame();
    if (AdFree()) co_return;
    RequestBannerAd();
    RequestSquareBannerAd();
    // A load already under way will bring its own ad, so the held one is dropped and asked for
    // anew only when none is running.
    if (!m_is_interstitial_loading) {
        DestroyAd(interstital_ad);
        interstitialLoadedAtUtc = DateTime();
        RequestInterstitial_Ad();
    }
    AppOpening_LoadAd();
    // From here on OnAppPause passes pauses and returns to the app-open logic; earlier ones are
    // ignored.
    appStateSubscribed = true;
}

void AdMgr::OnFrame() {
    // OnRewardEarned raises this flag and the counting happens here on a later frame. Lowering it
    // first makes each raise count once.
    if (Success_RewardAd) {
        Success_RewardAd = false;
        Account* account = Account::Instance();
        ++account->RewardAD_Count;
        ++account->useRewardCounter;
        const int count = account->RewardAD_Count;
        // Logged only on the exact count: the 20th reward sends Ads_Reward_20, the 21st sends
        // nothing.
        if (count == 20 || count == 50 || count == 100) LogEvent("Ads_Reward_" + std::to_string(count));
    }
    upkeep.OnFrame();
    // Ads bought during the run take the banners off at once.
    if ((banner_view || Squarebanner_view) && AdFree()) DropBanners();
}

void AdMgr::OnTeardown() {
    DropBanners();
    DestroyAd(interstital_ad);
}

void AdMgr::OnAppPause(bool paused) {
    if (appStateSubscribed) OnAppStateChanged(paused ? AppState::Background : AppState::Foreground);
}

AdsSdk* AdMgr::Sdk() {
    AdsSdk* sdk = AdsSdk::Installed();
    if (sdk == nullptr) {
        logging::WriteOnce(logging::Level::Info, "AdMgr: no ad network is installed; no ad is ever ready");
    }
    return sdk;
}

bool AdMgr::AdsOff() const { return Account::Instance()->DisableAds; }
bool AdMgr::AdFree() const { return Account::Instance()->ADFREEBUY(); }

// Ready and younger than the limit: an ad loaded at 12:00 is fresh at 12:49 and stale from 12:50.
// Zero ticks mean that no load time is held, so such an ad is not fresh.
bool AdMgr::IsFresh(const std::shared_ptr<AdsSdk::FullScreenAd>& ad, DateTime loadedAt) const {
    if (!ad || !ad->CanShow() || loadedAt.Ticks() == 0) return false;
    return DateTime::UtcNow().Ticks() - loadedAt.Ticks() < FullscreenAdMaxAge;
}

void AdMgr::LogEvent(std::string_view name) {
    if (logEvent) {
        logEvent(name);
    } else {
        FirebaseMgr::Instance()->FirebaseLog(name);
    }
}

// Shared path of the full-screen loads. The loading flag is passed as a member pointer so that the
// late answer can lower it on the manager found at that time. Callers test the flag first; this
// method does not refuse a second load.
void AdMgr::LoadFullScreen(AdsSdk::FullScreenKind kind, const std::string& unitId, bool AdMgr::*loading,
                           std::function<void(AdMgr&, std::shared_ptr<AdsSdk::FullScreenAd>)> store) {
    AdsSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    this->*loading = true;
    sdk->Load(kind, unitId,
              [self = engine::Ref<AdMgr>(this), loading, unitId, store = std::move(store)](
                  std::shared_ptr<AdsSdk::FullScreenAd> ad, const std::string& error) {
                  AdMgr* manager = self.Get();
                  if (manager == nullptr) {
                      // With the manager gone nobody would own the arriving ad, so it is destroyed
                      // here.
                      if (ad) ad->Destroy();
                      return;
                  }
                  // Lowered before store runs, on success and failure alike, so that a failed load
                  // does not block the next one.
                  manager->*loading = false;
                  if (!ad) logging::Info("AdMgr: the ad of unit {0} did not load: {1}", unitId, error);
                  store(*manager, std::move(ad));
              });
}

// ---- Banners ----

void AdMgr::ShowBannerAd(bool _isappopen) {
    // With _isappopen the call only restores a banner that is still wanted. The wish is recorded
    // even when no banner exists yet; the loaded event in MakeBanner then shows it.
    if (AdFree() || (_isappopen && !m_banner_ison)) return;
    m_banner_ison = true;
    if (banner_view) banner_view->Show();
}

void AdMgr::Destroy_banner(bool _isappopen) {
    if (banner_view) banner_view->Hide();
    // A hide for an app-open ad keeps the wish, so ShowBannerAd(true) can bring the banner back;
    // an ordinary hide withdraws it.
    if (!_isappopen) m_banner_ison = false;
}

void AdMgr::ShowSquareBannerAd(bool _isappopen) {
    if (AdFree() || (_isappopen && !m_Squarebanner_ison)) return;
    m_Squarebanner_ison = true;
    if (Squarebanner_view) Squarebanner_view->Show();
}

void AdMgr::Destroy_Squarebanner(bool _isappopen) {
    if (Squarebanner_view) Squarebanner_view->Hide();
    if (!_isappopen) m_Squarebanner_ison = false;
}

void AdMgr::RequestBannerAd() {
    const int safeWidth = engine::Engine::Current().ScreenWidth();
    MakeBanner(&AdMgr::banner_view, bannerAdUnitID, AdsSdk::BannerSize::AdaptiveAt(safeWidth),
               &AdMgr::m_banner_ison);
}

void AdMgr::RequestSquareBannerAd() {
    MakeBanner(&AdMgr::Squarebanner_view, SquarebannerAdUnitID, AdsSdk::BannerSize::Square(),
               &AdMgr::m_Squarebanner_ison);
}

// Both banners are built here; view and wanted are member pointers that pick the banner and its
// wish flag. The events read them again when they fire, so a wish changed during the load is
// respected.
void AdMgr::MakeBanner(std::unique_ptr<AdsSdk::BannerView> AdMgr::*view, const std::string& unitId,
                       AdsSdk::BannerSize size, bool AdMgr::*wanted) {
    DestroyBanner(this->*view);
    AdsSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    this->*view = sdk->CreateBanner(unitId, size);
    AdsSdk::BannerView* made = (this->*view).get();
    if (made == nullptr) return;
    made->events.loaded = Bound(this, [view, wanted](AdMgr& manager) {
        AdsSdk::BannerView* loaded = (manager.*view).get();
        if (loaded == nullptr) return;
        if (manager.*wanted && !manager.AdFree()) {
            loaded->Show();
        } else {
            loaded->Hide();
        }
    });
    made->events.clicked = Bound(this, [](AdMgr& manager) {
        // The player leaves through the ad: no app-open ad greets the return.
        manager.appopening_banner_click = true;
        Account::Instance()->m_ad_ShowFullScreenAd_ison = true;
    });
    // The events are set and the banner hidden before Load, so that the loaded event alone decides
    // whether it appears.
    made->Hide();
    made->Load();
}

void AdMgr::DropBanners() {
    DestroyBanner(banner_view);
    DestroyBanner(Squarebanner_view);
}
