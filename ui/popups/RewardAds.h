#pragma once
// RewardAds: what the reward popup asks of the ad service to double a reward: a rewarded video (it
// asks for spot 6) and a rewarded interstitial, and whether the app-open ad is on screen. The
// answers come back through the callbacks, and a paid ad raises its flag in the profile
// (m_videoview_rewardobj, m_videoview_result_Rewardedinterstitial).
//
// AdMgrRewardAds asks the game's ad manager.

#include <functional>
#include <utility>

#include "services/ads/AdMgr.h"

class RewardAds {
public:
    using Answer = std::function<void(AdMgr::ADRewardType)>;
    static constexpr int kRewardPopupSpot = 6;

    virtual ~RewardAds() = default;
    virtual bool CheckRewardAD() const = 0;
    virtual void ShowRewardAd(Answer answer, int spot) = 0;
    virtual bool Check_rewardedInterstitialAd() const = 0;
    virtual void ShowRewardedInterstitialAd(Answer answer) = 0;
    virtual bool IsShowingAd() const = 0;
};

class AdMgrRewardAds final : public RewardAds {
public:
    bool CheckRewardAD() const override;
    void ShowRewardAd(Answer answer, int spot) override;
    bool Check_rewardedInterstitialAd() const override;
    void ShowRewardedInterstitialAd(Answer answer) override;
    bool IsShowingAd() const override;
};
