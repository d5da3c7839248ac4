#pragma once
// What the ad manager's source files share: answering a callback and freeing an ad.

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/Ref.h"
#include "services/ads/AdMgr.h"

namespace admgr_detail {

// The caller's callback, when there is one.
inline void Answer(const AdMgr::Callback& callback, AdMgr::ADRewardType result) {
    if (callback) callback(result);
}

// A one-shot stored callback: taken out before it runs, so that it runs once.
inline void AnswerOnce(AdMgr::Callback& stored, AdMgr::ADRewardType result) {
    AdMgr::Callback taken = std::move(stored);
    stored = nullptr;
    Answer(taken, result);
}

// Stops its events and frees what the network holds for it.
inline void DestroyAd(std::shared_ptr<AdsSdk::FullScreenAd>& ad) {
    if (!ad) return;
    std::shared_ptr<AdsSdk::FullScreenAd> spent = std::move(ad);
    ad.reset();
    spent->events = {};
    spent->Destroy();
}

inline void DestroyBanner(std::unique_ptr<AdsSdk::BannerView>& view) {
    if (!view) return;
    std::unique_ptr<AdsSdk::BannerView> spent = std::move(view);
    spent->events = {};
    spent->Destroy();
}

// A handler that reaches the manager only while it lives.
template <typename Work>
std::function<void()> Bound(AdMgr* manager, Work work) {
    return [self = engine::Ref<AdMgr>(manager), work = std::move(work)]() {
        if (AdMgr* live = self.Get()) work(*live);
    };
}

}  // namespace admgr_detail
