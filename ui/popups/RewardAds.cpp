/*
 * Forwards each call to the AdMgr singleton, fetched anew every time; the answer callbacks are
 * moved on to it, so none is kept here.
 */
#include "ui/popups/RewardAds.h"

bool AdMgrRewardAds::CheckRewardAD() const { return AdMgr::Instance()->CheckRewardAD(); }

void AdMgrRewardAds::ShowRewardAd(Answer answer, int spot) {
    AdMgr::Instance()->ShowRewardAd(std::move(answer), spot);
}

bool AdMgrRewardAds::Check_rewardedInterstitialAd() const {
    return AdMgr::Instance()->Check_rewardedInterstitialAd();
}

void AdMgrRewardAds::ShowRewardedInterstitialAd(Answer answer) {
    AdMgr::Instance()->ShowRewardedInterstitialAd(std::move(answer));
}

bool AdMgrRewardAds::IsShowingAd() const { return AdMgr::Instance()->isShowingAd; }
