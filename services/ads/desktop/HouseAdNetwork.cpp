/*
 * Serves house ads by pairing a presenter, which draws, with timed tasks on the main loop, which
 * answer. Whether a load fills is settled when it is requested, while its answer comes after the
 * configured delay. The network, its ads and its banners share one state object; the destructor
 * clears the presenter in it, which the others check before drawing. Presenter callbacks and
 * delayed answers hold weak references, whereas an event about to be raised on a full-screen ad
 * holds that ad strongly.
 */
#include "services/ads/desktop/HouseAdNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

struct HouseAdNetwork::Shared {
    HouseAdPresenter* presenter = nullptr;  // nullptr once the network is gone
    Config config;
    // Fills are dealt out evenly: each load adds the fill rate, and a load fills when a whole share
    // has gathered. Starting one share short of full lets the first load fill unless the rate is 0.
    double fillCredit = 0.0;
    // The banner view on screen in each place (top, square): a view hides only itself.
    std::array<const void*, 2> bannerOnScreen{};

    bool Alive() const { return presenter != nullptr; }
    // With a rate of 0.25 the credit starts at 0.75: the first load reaches 1.0, fills and leaves
    // 0. The next three gather 0.25, 0.5 and 0.75 and fail, and the fifth fills again.
    bool NextLoadFills() {
        fillCredit += config.fillRate;
        // The small tolerance absorbs rounding, so that a sum of fractions landing just under 1
        // still counts as a whole share.
        if (fillCredit < 1.0 - 1e-6) return false;
        fillCredit -= 1.0;
        return true;
    }
};

namespace {

using Shared = HouseAdNetwork::Shared;
using AdEvents = AdsSdk::AdEvents;

// Runs `work` on the main loop once `due` (real time) has come, looking once a frame; dropped when
// the network is gone by then.
void RunAt(std::weak_ptr<Shared> network, double due, std::function<void()> work) {
    // Mutable, so that the captured work can be moved into the next post instead of being copied
    // on every look.
    engine::MainLoopDispatcher::Post([network = std::move(network), due, work = std::move(work)]() mutable {
        // The lock is held while the work runs, so the work can rely on the shared state being
        // there.
        const std::shared_ptr<Shared> alive = network.lock();
        if (alive == nullptr || !alive->Alive()) return;
        if (engine::Time::RealTime() < due) {
            RunAt(std::move(network), due, std::move(work));
            return;
        }
        work();
    });
}

void RunAfterLoadDelay(const std::shared_ptr<Shared>& network, std::function<void()> work) {
    // The delay runs from the request, not from the previous answer, so several loads can wait at
    // the same time.
    RunAt(network, engine::Time::RealTime() + network->config.loadDelaySeconds, std::move(work));
}

HouseAdFormat FormatOf(AdsSdk::FullScreenKind kind) {
    switch (kind) {
        case AdsSdk::FullScreenKind::Rewarded: return HouseAdFormat::Rewarded;
        case AdsSdk::FullScreenKind::RewardedInterstitial: return HouseAdFormat::RewardedInterstitial;
        case AdsSdk::FullScreenKind::AppOpen: return HouseAdFormat::AppOpen;
        // Leaves the switch for the final return, which also covers a value outside the enum.
        // Without a default label, compilers can warn about a kind that is not handled.
        case AdsSdk::FullScreenKind::Interstitial: break;
    }
    return HouseAdFormat::Interstitial;
}

// Must be owned by a shared_ptr, because both showing it and raising its events take references to
// itself. It goes on screen at most once, and shown stays set even if the presenter refuses it.
class HouseFullScreenAd : public AdsSdk::FullScreenAd, public std::enable_shared_from_this<HouseFullScreenAd> {
public:
    HouseFullScreenAd(std::shared_ptr<Shared> network, HouseAdFormat format) : network(std::move(network)), format(format) {}
    ~HouseFullScreenAd() override { TakeOffScreen(); }

    bool CanShow() const override { return !shown && !destroyed && network->Alive(); }

    void Show(std::function<void()> onEarned) override {
        if (!CanShow()) {
            logging::Warning("HouseAdNetwork > an ad that was shown, destroyed or outlived its network is not shown again");
            return;
        }
        shown = true;
        // Kept in the ad because the reward is raised a post later, through a member pointer,
        // after this call has returned.
        earned = std::move(onEarned);
        // Weak, so that callbacks kept by the presenter do not keep the ad alive: dropping the
        // last owner must reach the destructor, which takes it off the screen.
        const std::weak_ptr<HouseFullScreenAd> self = weak_from_this();
        HouseAdPresenter::FullScreenAd drawn;
        drawn.format = format;
        drawn.countdownSeconds = network->config.rewardedSeconds;
        // Finishing pays nothing by itself for the other formats; they only raise closed.
        drawn.onFinished = [self] {
            if (auto ad = self.lock(); ad && IsRewardedFormat(ad->format)) ad->RaiseLater(&HouseFullScreenAd::earned);
        };
        drawn.onClosed = [self] {
            if (auto ad = self.lock()) ad->OnClosed();
        };
        drawn.onClicked = [self] {
            if (auto ad = self.lock()) ad->RaiseLater(&AdEvents::clicked);
        };
        if (!network->presenter->ShowFullScreen(std::move(drawn))) {
            // It counts as shown and closed at once, so the ad manager's callback still comes.
            logging::Warning("HouseAdNetwork > the ad could not be put on screen");
            RaiseLater(&AdEvents::closed);
            return;
        }
        onScreen = true;
        RaiseLater(&AdEvents::opened);
    }

    void Destroy() override {
        // Set at once, so that events already posted for this ad are dropped when their turn
        // comes.
        destroyed = true;
        TakeOffScreen();
    }

private:
    void OnClosed() {
        // Cleared first, because RemoveFullScreen names no ad: a later Destroy of this closed ad
        // could otherwise remove a different one.
        onScreen = false;
        RaiseLater(&AdEvents::closed);
    }

    void TakeOffScreen() {
        if (onScreen && network->Alive()) network->presenter->RemoveFullScreen();
        onScreen = false;
    }

    // Raises one handler on the next frame, holding the ad until then; a destroyed ad raises nothing.
    void RaiseLater(std::function<void()> AdEvents::*handler) {
        engine::MainLoopDispatcher::Post([ad = shared_from_this(), handler] {
            if (!ad->destroyed) AdsSdk::Raise(ad->events.*handler);
        });
    }
    // The same for the reward handler, which is a member of the ad and not of its events.
    // shared_ptr has no ->* operator, hence the get().
    void RaiseLater(std::function<void()> HouseFullScreenAd::*handler) {
        engine::MainLoopDispatcher::Post([ad = shared_from_this(), handler] {
            if (!ad->destroyed) AdsSdk::Raise(ad.get()->*handler);
        });
    }

    std::shared_ptr<Shared> network;
    HouseAdFormat format;
    std::function<void()> earned;
    bool shown = false;
    bool onScreen = false;
    bool destroyed = false;
};

// On screen only when it is both loaded and wanted, whichever comes first: Show before the answer
// is remembered, and an answer before Show waits. It belongs to a unique_ptr, so delayed work
// captures this together with a weak reference to the token.
class HouseBanner : public AdsSdk::BannerView {
public:
    HouseBanner(std::shared_ptr<Shared> network, HouseBannerFormat format, bool hasUnit)
        : network(std::move(network)), format(format), hasUnit(hasUnit) {}
    ~HouseBanner() override { Destroy(); }

    void Load() override {
        if (destroyed) return;
        // Without a unit id the fill is not asked for, so such a load uses up none of the shared
        // credit.
        const bool fills = hasUnit && network->NextLoadFills();
        RunAfterLoadDelay(network, [banner = std::weak_ptr<bool>(token), this, fills] {
            // The token must be tested first: once it has expired the banner is freed, and reading
            // its members would be invalid.
            if (banner.expired() || destroyed) return;
            if (!fills) {
                logging::Write(logging::Level::Info, "HouseAdNetwork > no banner to show this time");
                return;
            }
            loaded = true;
            AdsSdk::Raise(events.loaded);
            // The handler may have called Show, Hide or Destroy, so the flags are read after it.
            // If its Show already put the banner up, PutOnScreen returns early.
            if (!destroyed && wanted) PutOnScreen();
        });
    }

    void Show() override {
        if (destroyed) return;
        wanted = true;
        if (loaded) PutOnScreen();
    }

    void Hide() override {
        wanted = false;
        if (!onScreen) return;
        onScreen = false;
        if (Place() != this) return;  // a newer view of the same place has taken the screen
        Place() = nullptr;
        if (network->Alive()) network->presenter->HideBanner(format);
    }

    void Destroy() override {
        // Hide works from onScreen alone, so a repeated Destroy, such as the destructor's after an
        // explicit one, does not touch the presenter again.
        Hide();
        destroyed = true;
    }

private:
    // The entry is compared as an identity only and never dereferenced. If view A is shown and
    // then B in the same place, the entry is B, and hiding A leaves B on screen.
    const void*& Place() { return network->bannerOnScreen[format == HouseBannerFormat::Top ? 0 : 1]; }

    void PutOnScreen() {
        if (onScreen || !network->Alive()) return;
        onScreen = true;
        Place() = this;
        network->presenter->ShowBanner(format, [banner = std::weak_ptr<bool>(token), this] {
            if (banner.expired()) return;
            // The click is raised a post later, so the banner is checked twice: when clicked and
            // again when the handler is due.
            engine::MainLoopDispatcher::Post([banner, this] {
                if (!banner.expired() && !destroyed) AdsSdk::Raise(events.clicked);
            });
        });
    }

    std::shared_ptr<Shared> network;
    HouseBannerFormat format;
    bool hasUnit;
    std::shared_ptr<bool> token = std::make_shared<bool>(true);  // answers still pending see it go
    bool loaded = false;
    bool wanted = false;
    bool onScreen = false;
    bool destroyed = false;
};

float InRange(const char* name, float value, float low, float high) {
    if (std::isfinite(value) && value >= low && value <= high) return value;
    // NaN and infinities cannot be brought into range sensibly and become the low end; finite
    // values go to the nearest end, so a fillRate of 1.5 becomes 1.
    const float kept = std::isfinite(value) ? std::clamp(value, low, high) : low;
    logging::Warning("HouseAdNetwork > the setting ads.desktop.{0} = {1} is out of range; {2} used", name, value, kept);
    return kept;
}

}  // namespace

HouseAdNetwork::Config HouseAdNetwork::Config::FromSettings(const settings::Settings& source) {
    // A default-built Config supplies the fallback values, so they are written down only in the
    // struct.
    const Config defaults;
    Config read;
    read.fillRate = InRange("fillRate", source.GetFloat("ads.desktop.fillRate", defaults.fillRate), 0.0f, 1.0f);
    read.loadDelaySeconds =
        InRange("loadDelaySeconds", source.GetFloat("ads.desktop.loadDelaySeconds", defaults.loadDelaySeconds), 0.0f, 600.0f);
    read.rewardedSeconds =
        InRange("rewardedSeconds", source.GetFloat("ads.desktop.rewardedSeconds", defaults.rewardedSeconds), 0.0f, 120.0f);
    return read;
}

HouseAdNetwork::HouseAdNetwork(HouseAdPresenter& presenter, Config config)
    : config(config), shared(std::make_shared<Shared>()) {
    // Only the address is kept, so the presenter must outlive the network.
    shared->presenter = &presenter;
    shared->config = config;
    // At rate 1 this is 0 and every load adds a whole share. Rate 0 is set apart because 1 - 0
    // would give the first load a fill.
    shared->fillCredit = config.fillRate > 0.0f ? 1.0 - config.fillRate : 0.0;
}

// Ads still held elsewhere now report that they cannot be shown, and delayed answers are dropped
// without running their completions.
HouseAdNetwork::~HouseAdNetwork() { shared->presenter = nullptr; }

void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
    // Due immediately, yet still posted, so the completion never runs inside this call.
    RunAt(shared, engine::Time::RealTime(), [onComplete = std::move(onComplete)] { AdsSdk::Raise(onComplete); });
}

std::unique_ptr<AdsSdk::BannerView> HouseAdNetwork::CreateBanner(std::string_view unitId, BannerSize size) {
    // Only the kind of size chooses the format; the width and height are not passed on.
    const HouseBannerFormat format = size.kind == BannerSizeKind::Fixed ? HouseBannerFormat::Square : HouseBannerFormat::Top;
    if (unitId.empty()) logging::Warning("HouseAdNetwork > a banner without an ad unit id never loads");
    return std::make_unique<HouseBanner>(shared, format, !unitId.empty());
}

void HouseAdNetwork::Load(FullScreenKind kind, std::string_view unitId, LoadCompletion completion) {
    // Settled at the request, so fills follow the order of the Load calls. The id is tested first,
    // so a load without one spends no credit.
    const bool fills = !unitId.empty() && shared->NextLoadFills();
    const std::string error = unitId.empty() ? "No ad unit id" : "No fill";
    RunAfterLoadDelay(shared, [network = std::weak_ptr<Shared>(shared), kind, fills, error,
                               completion = std::move(completion)] {
        if (!completion) return;
        if (!fills) {
            completion(nullptr, error);
            return;
        }
        // The lock succeeds here because RunAt holds the shared state while this runs. The capture
        // is weak so that a waiting load does not prolong that state.
        completion(std::make_shared<HouseFullScreenAd>(network.lock(), FormatOf(kind)), "");
    });
}
