#pragma once
// ClearScreenAds: what the result screen asks of the ad service: whether a rewarded video is ready,
// the +30-carat video (its paid reward raises the spot's flag in the profile), the interstitial on
// leaving, and the top banner taken down. AdMgrClearScreenAds asks the game's ad manager.

#include <utility>

#include "services/ads/AdMgr.h"

class ClearScreenAds {
public:
    // The rewarded-ad spot of the +30-carat video (Account::m_videoview_clear).
    static constexpr int kPlus30Spot = 2;

    virtual ~ClearScreenAds() = default;
    virtual bool CheckRewardAD() = 0;
    virtual void ShowRewardAd(AdMgr::Callback answer, int spot) = 0;
    virtual void ShowInterstitial_Ad(AdMgr::Callback answer) = 0;
    virtual void Destroy_banner() = 0;
};

class AdMgrClearScreenAds final : public ClearScreenAds {
public:
    bool CheckRewardAD() override { return AdMgr::Instance()->CheckRewardAD(); }
    void ShowRewardAd(AdMgr::Callback answer, int spot) override { AdMgr::Instance()->ShowRewardAd(std::move(answer), spot); }
    void ShowInterstitial_Ad(AdMgr::Callback answer) override { AdMgr::Instance()->ShowInterstitial_Ad(std::move(answer)); }
    void Destroy_banner() override { AdMgr::Instance()->Destroy_banner(false); }
};
