#pragma once
// Stand-in until the online services land: the ad manager with the members the game calls. A
// rewarded video is ready only when a test or the desktop build says so.

#include "core/Singleton.h"

class AdMgr : public Singleton<AdMgr> {
public:
    enum class ADRewardType : int { None = 0, Playing = 1, Close = 2, RewardClose = 3, ADFREEBUY = 4, LoadFail = 5 };
    bool CheckRewardAD() const { return rewardedVideoReady; }
    bool rewardedVideoReady = false;
};
