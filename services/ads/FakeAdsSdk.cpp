/*
 * Drives the ad manager in tests through one shared state object that the fake, its ads and its
 * banners all point to. A load request joins a queue for its kind, answering it makes an ad or an
 * error, and showing that ad queues events that read its handlers when they run. Each answer
 * leaves its queue before its callback runs, so callbacks may ask for more work. In main-loop mode
 * the same answers go through the dispatcher and skip the test's delivery calls.
 */
#include "services/ads/FakeAdsSdk.h"

#include <utility>

#include "platform/engine/MainLoopDispatcher.h"

namespace {

// The enum value is the array slot, so the kinds must stay numbered from 0 to kKinds - 1:
// Interstitial is 0 and AppOpen is 3.
int Index(AdsSdk::FullScreenKind kind) { return static_cast<int>(kind); }

bool IsRewardedKind(AdsSdk::FullScreenKind kind) {
    return kind == AdsSdk::FullScreenKind::Rewarded || kind == AdsSdk::FullScreenKind::RewardedInterstitial;
}

}  // namespace

// Shared by the fake and everything it made, so that an ad or a posted answer may outlive the fake.
struct FakeAdsState {
    struct PendingLoad {
        std::string unitId;
        AdsSdk::LoadCompletion completion;
    };

    // One true per kind: an entry left out of this list would start as false and fail its loads.
    std::array<bool, FakeAdsSdk::kKinds> fills{true, true, true, true};
    std::array<int, FakeAdsSdk::kKinds> loads{};
    std::array<int, FakeAdsSdk::kKinds> shows{};
    std::array<int, FakeAdsSdk::kKinds> destroys{};
    std::array<std::deque<PendingLoad>, FakeAdsSdk::kKinds> pendingLoads;
    // Weak, because each ad holds this state: a strong pointer here would keep both alive for
    // good.
    std::array<std::weak_ptr<FakeAdsSdk::Ad>, FakeAdsSdk::kKinds> lastAds;
    std::vector<std::shared_ptr<FakeAdsSdk::BannerRecord>> banners;
    std::deque<std::function<void()>> events;
    std::function<void()> initializeCompletion;
    int initializeCalls = 0;
    bool watchedToEnd = true;
    bool answerOnMainLoop = false;

    // The mode is read when the work is queued. Switching it later does not move events that
    // already wait in the deque.
    void Queue(std::function<void()> work) {
        if (answerOnMainLoop) {
            engine::MainLoopDispatcher::Post(std::move(work));
        } else {
            events.push_back(std::move(work));
        }
    }
};

namespace {

// The oldest waiting load of `kind` answers by the script; false when none waits.
bool AnswerOldestLoad(const std::shared_ptr<FakeAdsState>& state, AdsSdk::FullScreenKind kind) {
    auto& waiting = state->pendingLoads[Index(kind)];
    if (waiting.empty()) return false;
    // Moved out and popped before the completion runs, since the completion may load the same kind
    // again and change this queue.
    FakeAdsState::PendingLoad load = std::move(waiting.front());
    waiting.pop_front();
    // The script is read when the load is answered, not when it was requested, so SetFills still
    // affects loads that are already waiting.
    if (!state->fills[Index(kind)]) {
        load.completion(nullptr, "no fill");
        return true;
    }
    auto ad = std::make_shared<FakeAdsSdk::Ad>(kind, state);
    // Recorded before the completion runs, so LastAd already finds the ad from inside it.
    state->lastAds[Index(kind)] = ad;
    load.completion(ad, "");
    return true;
}

// View and record point at each other, but only the view owns: the record's raw pointer is cleared
// in the destructor, and the test can keep reading the record afterwards.
class FakeBanner : public AdsSdk::BannerView {
public:
    FakeBanner(std::shared_ptr<FakeAdsState> state, std::shared_ptr<FakeAdsSdk::BannerRecord> record)
        : state(std::move(state)), record(std::move(record)) {
        this->record->view = this;
    }
    ~FakeBanner() override { record->view = nullptr; }

    void Load() override {
        ++record->loads;
        // Captures the record rather than the view, because the view may be freed before the event
        // is delivered; the record tells whether it is still there.
        state->Queue([record = record] {
            if (record->view != nullptr && !record->destroyed) AdsSdk::Raise(record->view->events.loaded);
        });
    }
    void Show() override { record->visible = !record->destroyed; }
    void Hide() override { record->visible = false; }
    void Destroy() override {
        record->destroyed = true;
        record->visible = false;
    }

private:
    std::shared_ptr<FakeAdsState> state;
    std::shared_ptr<FakeAdsSdk::BannerRecord> record;
};

// Raises one event of an ad unless it was destroyed by then; the ad lives while the event waits.
std::function<void()> AdEvent(std::shared_ptr<FakeAdsSdk::Ad> ad,
                              std::function<void()> AdsSdk::AdEvents::*which) {
    // Holds a pointer to the member, not a copy of the handler, so a handler set, replaced or
    // cleared after Show is the one that counts at delivery.
    return [ad = std::move(ad), which] {
        if (!ad->destroyed) AdsSdk::Raise(ad->events.*which);
    };
}

}  // namespace

// Queues the events in the order opened, earned, closed. Whether the reward is included is settled
// here, so SetWatchedToEnd must be called before Show.
void FakeAdsSdk::Ad::Show(std::function<void()> onEarned) {
    ++shows;
    ++state->shows[Index(kind)];
    // Needs the ad to be owned by a shared_ptr already, as AnswerOldestLoad makes it.
    std::shared_ptr<Ad> self = shared_from_this();
    state->Queue(AdEvent(self, &AdEvents::opened));
    if (IsRewardedKind(kind) && state->watchedToEnd) {
        // The reward handler is not part of the ad's events, so the queued lambda carries it and
        // checks for destruction itself.
        state->Queue([self, onEarned = std::move(onEarned)] {
            if (!self->destroyed) AdsSdk::Raise(onEarned);
        });
    }
    state->Queue(AdEvent(self, &AdEvents::closed));
}

// Events still queued stay in place but find the flag and do nothing. Every call counts, so a test
// can notice an ad destroyed twice.
void FakeAdsSdk::Ad::Destroy() {
    destroyed = true;
    ++state->destroys[Index(kind)];
}

FakeAdsSdk::FakeAdsSdk() : state(std::make_shared<FakeAdsState>()) { AdsSdk::Install(this); }

FakeAdsSdk::~FakeAdsSdk() {
    // Another network may have been installed since; only this one's own registration is removed.
    if (AdsSdk::Installed() == this) AdsSdk::Install(nullptr);
    // Undelivered answers hold ads, and ads hold the state: let the circle go with the network.
    state->events.clear();
    for (auto& loads : state->pendingLoads) loads.clear();
    state->initializeCompletion = nullptr;
}

void FakeAdsSdk::Initialize(std::function<void()> onComplete) {
    ++state->initializeCalls;
    if (state->answerOnMainLoop) {
        engine::MainLoopDispatcher::Post(std::move(onComplete));
    } else {
        state->initializeCompletion = std::move(onComplete);
    }
}

std::unique_ptr<AdsSdk::BannerView> FakeAdsSdk::CreateBanner(std::string_view unitId, BannerSize size) {
    auto record = std::make_shared<BannerRecord>();
    record->unitId = std::string(unitId);
    record->size = size;
    // The list shares the record with the view, so Banners() still shows banners that were
    // destroyed or freed.
    state->banners.push_back(record);
    return std::make_unique<FakeBanner>(state, record);
}

void FakeAdsSdk::Load(Kind kind, std::string_view unitId, LoadCompletion completion) {
    ++state->loads[Index(kind)];
    state->pendingLoads[Index(kind)].push_back({std::string(unitId), std::move(completion)});
    if (state->answerOnMainLoop) {
        // The task names only the kind, not a load: two loads post two tasks, and each answers
        // whichever is oldest. If the test answered one by hand, the spare task finds an empty
        // queue and does nothing.
        engine::MainLoopDispatcher::Post([state = state, kind] { AnswerOldestLoad(state, kind); });
    }
}

void FakeAdsSdk::SetFills(Kind kind, bool fills) { state->fills[Index(kind)] = fills; }
void FakeAdsSdk::SetWatchedToEnd(bool watched) { state->watchedToEnd = watched; }
void FakeAdsSdk::SetAnswerOnMainLoop(bool onMainLoop) { state->answerOnMainLoop = onMainLoop; }

bool FakeAdsSdk::CompleteInitialize() {
    if (!state->initializeCompletion) return false;
    std::function<void()> completion = std::move(state->initializeCompletion);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; otherwise
    // a second call might not return false.
    state->initializeCompletion = nullptr;
    completion();
    return true;
}

int FakeAdsSdk::PendingLoads(Kind kind) const {
    return static_cast<int>(state->pendingLoads[Index(kind)].size());
}

bool FakeAdsSdk::CompleteLoad(Kind kind) { return AnswerOldestLoad(state, kind); }

void FakeAdsSdk::CompleteAllLoads() {
    for (int kind = 0; kind < kKinds; ++kind) {
        // Loads that a completion adds to the current or a later kind are answered in this pass
        // too; one added to an earlier kind keeps waiting.
        while (CompleteLoad(static_cast<Kind>(kind))) {
        }
    }
}

int FakeAdsSdk::PendingEvents() const { return static_cast<int>(state->events.size()); }

bool FakeAdsSdk::DeliverEvent() {
    if (state->events.empty()) return false;
    // Taken off the queue before it runs, because a handler may queue further events.
    // DeliverEvents then runs those as well, until nothing is left.
    std::function<void()> event = std::move(state->events.front());
    state->events.pop_front();
    event();
    return true;
}

void FakeAdsSdk::DeliverEvents() {
    while (DeliverEvent()) {
    }
}

void FakeAdsSdk::Click(Ad& ad) { state->Queue(AdEvent(ad.shared_from_this(), &AdEvents::clicked)); }

void FakeAdsSdk::ClickBanner(const BannerRecord& banner) {
    if (banner.view != nullptr && !banner.destroyed) AdsSdk::Raise(banner.view->events.clicked);
}

int FakeAdsSdk::InitializeCalls() const { return state->initializeCalls; }
int FakeAdsSdk::Loads(Kind kind) const { return state->loads[Index(kind)]; }
int FakeAdsSdk::Shows(Kind kind) const { return state->shows[Index(kind)]; }
int FakeAdsSdk::Destroys(Kind kind) const { return state->destroys[Index(kind)]; }
std::shared_ptr<FakeAdsSdk::Ad> FakeAdsSdk::LastAd(Kind kind) const {
    // Gives nullptr once every owner has let the ad go, even if one was made earlier.
    return state->lastAds[Index(kind)].lock();
}
const std::vector<std::shared_ptr<FakeAdsSdk::BannerRecord>>& FakeAdsSdk::Banners() const {
    return state->banners;
}
