#include "services/ads/AdMgr.h"

#include "platform/log/Log.h"

bool AdMgr::CheckRewardAD() const {
    logging::WriteOnce(logging::Level::Info,
                       "AdMgr.CheckRewardAD: no ad network is built in; videos are offered only when set ready");
    return rewardedVideoReady;
}
