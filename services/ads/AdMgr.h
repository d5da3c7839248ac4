#pragma once
// AdMgr: the one owner of every ad the game shows: the top banner, the square banner, the
// interstitial, two rewarded slots used in turn, the rewarded interstitial and the app-open ad.
// Screens call it and get an ADRewardType back through a one-shot callback, or poll the rewarded-ad
// spot flags it raises in the profile. Kept across scene loads. It starts the consent step and the
// ad network only after it, never when the version check switched ads off (Account::DisableAds).
// Buying the removal of ads removes banners, interstitials and app-open ads; rewarded ads stay. A
// loaded full-screen ad is kept by a reload only while it is younger than 50 minutes.
//
// It also carries the per-frame upkeep and the start-up checks (ServiceUpkeep).
// Without an installed AdsSdk no ad is ever ready.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/time/DateTime.h"
#include "services/ads/AdsSdk.h"
#include "services/upkeep/ServiceUpkeep.h"

class AdMgr : public Singleton<AdMgr> {
public:
    enum class ADRewardType : int { None = 0, Playing = 1, Close = 2, RewardClose = 3, ADFREEBUY = 4, LoadFail = 5 };
    using Callback = std::function<void(ADRewardType)>;
    enum class AppState { Foreground, Background };

    static constexpr std::int64_t FullscreenAdMaxAge = 50LL * 60 * DateTime::TicksPerSecond;
    static constexpr int kSpotCount = 10;

    // The consent step as the ad manager waits for it: the game's consent manager (Admgr_UMP),
    // or a test's own step. Empty functions: the consent manager exists, the step is done.
    struct ConsentStep {
        std::function<bool()> exists;    // the consent manager has been made
        std::function<void()> start;     // starts the step
        std::function<bool()> done;      // the step has ended, whatever its outcome
        std::function<void()> markDone;  // marks it ended without running it (ads switched off)
    };
    ConsentStep consent;

    void OnCreate() override;
    void OnFrame() override;
    void OnTeardown() override;
    void OnAppPause(bool paused) override;

    // Once, by the start scene: banners, interstitial and app-open ad once the network is ready.
    void StartAdsLoad();

    void ShowBannerAd(bool _isappopen);
    void Destroy_banner(bool _isappopen);
    void ShowSquareBannerAd(bool _isappopen);
    void Destroy_Squarebanner(bool _isappopen);

    void ShowInterstitial_Ad(Callback callback);
    void ReLoadInterstitial_Ad();

    // A rewarded ad can be shown now; selects the slot that ShowRewardAd shows.
    bool CheckRewardAD();
    void ShowRewardAd(Callback callback, int _getspot);
    void ReLoadRewardAD();

    bool Check_rewardedInterstitialAd() const;
    void ShowRewardedInterstitialAd(Callback callback);
    void ReLoadRewardedInterstitialAd();

    void AppOpening_LoadAd();
    void OnAppStateChanged(AppState state);
    void ShowAppOpenAd();
    bool Check_IsAppAD_Showing() const { return isShowingAd; }
    bool AppOpening_IsAdAvailable() const { return appopeningad != nullptr; }
    void Init_Interstitial_Ad();

    // The start-up checks and the daily reset, carried for the start scene.
    void LoadData_purchase() { upkeep.LoadData_purchase(); }
    void LoadData_stage() { upkeep.LoadData_stage(); }
    void start_CsNameCreate() { upkeep.start_CsNameCreate(); }
    void ResetDaily() { upkeep.ResetDaily(); }

    // Where analytics events go; empty: FirebaseMgr.
    std::function<void(std::string_view)> logEvent;

    ServiceUpkeep upkeep;

    // Read by the screens; the share buttons set appopening_share_click before the share sheet opens.
    bool isShowingAd = false;
    bool appopening_share_click = false;

    // ---- State, readable for the screens and tests ----
    std::unique_ptr<AdsSdk::BannerView> banner_view;
    std::unique_ptr<AdsSdk::BannerView> Squarebanner_view;
    std::shared_ptr<AdsSdk::FullScreenAd> interstital_ad;
    std::shared_ptr<AdsSdk::FullScreenAd> rewardedVideo_1;
    std::shared_ptr<AdsSdk::FullScreenAd> rewardedVideo_2;
    std::shared_ptr<AdsSdk::FullScreenAd> rewardedInterstitialAd;
    std::shared_ptr<AdsSdk::FullScreenAd> appopeningad;

    std::string bannerAdUnitID, SquarebannerAdUnitID, interstitialAdUnitID, reward_interstitialAdUnitID,
        appopeningAdUnitID, rewardRvAdUnitID;

    // 0 ticks: none.
    DateTime interstitialLoadedAtUtc, rewardedVideoLoadedAtUtc_1, rewardedVideoLoadedAtUtc_2,
        rewardinterstitialLoadedAtUtc, appopeningLoadedAtUtc;

    Callback callback_intergame, callback_rewardvideo_1, callback_rewardvideo_2, callback_rewardinterstitialvideo;

    bool m_banner_ison = false;
    bool m_Squarebanner_ison = false;
    bool m_is_interstitial_loading = false;
    bool m_is_reward_loading_1 = false;
    bool m_is_reward_loading_2 = false;
    bool m_is_rewardedInterstitial_loading = false;
    bool m_is_appopening_loading = false;
    bool reward_step = false;  // preferred rewarded slot: false slot 1, true slot 2
    bool m_reward_firstload = false;
    int m_getspot = 0;
    bool Success_RewardAd = false;
    bool AdLoadEnd = false;
    bool appopening_isShowing = false;
    bool appopening_canShowing = false;
    bool appopening_banner_click = false;
    bool appopening_banner_to_on = false;
    bool appopening_squarebanner_to_on = false;
    bool appopening_isProduction = false;
    bool appStateSubscribed = false;
    bool adsLoadStarted = false;

private:
    engine::Routine StartProcess();
    engine::Routine AdsLoad();

    // The installed network, or nullptr (said once in the log).
    static AdsSdk* Sdk();
    bool AdsOff() const;     // switched off by the version check
    bool AdFree() const;     // ads bought off
    bool IsFresh(const std::shared_ptr<AdsSdk::FullScreenAd>& ad, DateTime loadedAt) const;
    void LogEvent(std::string_view name);

    void RequestBannerAd();
    void RequestSquareBannerAd();
    // Replaces the banner in `view`: made hidden, shown on load when `wanted`.
    void MakeBanner(std::unique_ptr<AdsSdk::BannerView> AdMgr::*view, const std::string& unitId,
                    AdsSdk::BannerSize size, bool AdMgr::*wanted);
    void DropBanners();

    void RequestInterstitial_Ad();
    void LoadRewardRV(int slot);
    void RequestAndLoadInterstitialAd();
    void LoadAppOpenAd();

    void OnRewardEarned();
    void OnRewardClosed(int slot);
    void OnRewardedInterstitialClosed();
    void OnAppOpenClosed();
    void ClearAppOpenMarks();

    // Asks the network for one ad with `loading` raised until it answers; `store` then gets the ad
    // (or nullptr), on the main loop, while the manager lives.
    void LoadFullScreen(AdsSdk::FullScreenKind kind, const std::string& unitId, bool AdMgr::*loading,
                        std::function<void(AdMgr&, std::shared_ptr<AdsSdk::FullScreenAd>)> store);

    // One rewarded slot's fields (1 or 2).
    struct RewardSlot {
        std::shared_ptr<AdsSdk::FullScreenAd>& ad;
        DateTime& loadedAt;
        bool& loading;
        Callback& callback;
    };
    RewardSlot Slot(int slot);
};
