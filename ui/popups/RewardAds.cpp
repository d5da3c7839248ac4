#include "ui/popups/RewardAds.h"

#include "platform/log/Log.h"

bool AdMgrRewardAds::CheckRewardAD() const { return AdMgr::Instance()->CheckRewardAD(); }

void AdMgrRewardAds::ShowRewardAd(Answer answer, int spot) {
    logging::WriteOnce(logging::Level::Info, "RewardAds.ShowRewardAd: no ad network is built in; the video fails to load");
    (void)spot;
    if (answer) answer(AdMgr::ADRewardType::LoadFail);
}

void AdMgrRewardAds::ShowRewardedInterstitialAd(Answer answer) {
    logging::WriteOnce(logging::Level::Info,
                       "RewardAds.ShowRewardedInterstitialAd: no ad network is built in; the ad fails to load");
    if (answer) answer(AdMgr::ADRewardType::LoadFail);
}
