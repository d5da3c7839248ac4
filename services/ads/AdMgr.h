#pragma once
// AdMgr: the ad service as the game calls it. This build has no ad network: a rewarded video is
// ready only when a test or the desktop build says so (`rewardedVideoReady`), and the first
// question says so in the log.

#include "core/Singleton.h"

class AdMgr : public Singleton<AdMgr> {
public:
    enum class ADRewardType : int { None = 0, Playing = 1, Close = 2, RewardClose = 3, ADFREEBUY = 4, LoadFail = 5 };
    // Whether a rewarded video is loaded and can be shown now.
    bool CheckRewardAD() const;
    bool rewardedVideoReady = false;
};
