// The app-open ad: shown on the return to the game after a plain trip out of it.

#include "core/profile/Account.h"
#include "platform/engine/Engine.h"
#include "services/ads/AdMgr.h"
#include "services/ads/AdMgr_Internal.h"

using admgr_detail::Bound;
using admgr_detail::DestroyAd;

// Keeps a usable ad or replaces a spent one. OnAppOpenClosed also comes through here to fetch the
// next ad.
void AdMgr::AppOpening_LoadAd() {
    if (AdFree() || AdsOff()) return;
    if (appopeningad) {
        const bool old = DateTime::UtcNow().Ticks() - appopeningLoadedAtUtc.Ticks() >= FullscreenAdMaxAge;
        // A held one stays while it is young, unshown and can still be shown.
        if (!old && !appopening_isShowing && appopeningad->CanShow()) return;
        DestroyAd(appopeningad);
        appopeningLoadedAtUtc = DateTime();
        // The marks belong to the ad just dropped; left up, they would make the next one look as
        // if it were showing.
        ClearAppOpenMarks();
    }
    LoadAppOpenAd();
}

void AdMgr::LoadAppOpenAd() {
    // One load at a time; the flag is lowered by LoadFullScreen when the answer comes.
    if (m_is_appopening_loading) return;
    LoadFullScreen(AdsSdk::FullScreenKind::AppOpen, appopeningAdUnitID, &AdMgr::m_is_appopening_loading,
                   [](AdMgr& manager, std::shared_ptr<AdsSdk::FullScreenAd> ad) {
                       if (!ad) return;
                       if (manager.appopeningad) {
                           // One is held already: the one that came on top is surplus.
                           DestroyAd(ad);
                           return;
                       }
                       // isShowingAd follows the network's opened event, while
                       // appopening_isShowing is raised earlier, just before Show.
                       ad->events.opened = Bound(&manager, [](AdMgr& self) { self.isShowingAd = true; });
                       ad->events.closed = Bound(&manager, [](AdMgr& self) { self.OnAppOpenClosed(); });
                       manager.appopeningad = std::move(ad);
                       manager.appopeningLoadedAtUtc = DateTime::UtcNow();
                   });
}

void AdMgr::ClearAppOpenMarks() {
    isShowingAd = false;
    appopening_isShowing = false;
    appopening_banner_to_on = false;
    appopening_squarebanner_to_on = false;
}

void AdMgr::OnAppOpenClosed() {
    // Both marks are copied before the reload, because AppOpening_LoadAd can clear them through
    // ClearAppOpenMarks.
    const bool bannerBack = appopening_banner_to_on;
    const bool squareBack = appopening_squarebanner_to_on;
    appopening_isShowing = false;
    DestroyAd(appopeningad);
    appopeningLoadedAtUtc = DateTime();
    isShowingAd = false;
    AppOpening_LoadAd();
    // Passing true brings the banner back only if it is still wanted and ads were not bought in
    // the meantime.
    if (bannerBack) ShowBannerAd(true);
    if (squareBack) ShowSquareBannerAd(true);
    appopening_banner_to_on = false;
    appopening_squarebanner_to_on = false;
}

// Leaving the game arms the app-open ad unless one is on screen, and the return uses that up: one
// trip out gives at most one attempt. The profile's full-screen flag holds the attempt back, so a
// return from an interstitial is not met by a second ad.
void AdMgr::OnAppStateChanged(AppState state) {
    if (state == AppState::Background) {
        appopening_canShowing = !isShowingAd;
        return;
    }
    if (!Account::Instance()->m_ad_ShowFullScreenAd_ison && appopening_canShowing) {
        appopening_canShowing = false;
        ShowAppOpenAd();
    }
    appopening_banner_click = false;
}

void AdMgr::ShowAppOpenAd() {
    if (AdFree() || AdsOff()) return;
    // A blocked attempt also uses up the click and share marks, so they hold back this return and
    // not a later one.
    if (!appopeningad || !appopeningad->CanShow() || isShowingAd || appopening_banner_click ||
        appopening_share_click) {
        appopening_banner_click = false;
        appopening_share_click = false;
        return;
    }
    if (appopening_isProduction) return;
    const std::string& scene = engine::Engine::Current().ActiveSceneName();
    if (scene != "Game" && scene != "Title") return;
    appopening_banner_click = false;
    appopening_isShowing = true;
    // Only the view is hidden and m_banner_ison stays up; OnAppOpenClosed needs that wish to show
    // the banner again.
    if (m_banner_ison) {
        if (banner_view) banner_view->Hide();
        appopening_banner_to_on = true;
    }
    if (m_Squarebanner_ison) {
        if (Squarebanner_view) Squarebanner_view->Hide();
        appopening_squarebanner_to_on = true;
    }
    appopeningad->Show({});
}
