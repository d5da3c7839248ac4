#pragma once
// The lobby rewards' world: the popups' templates and texts under a UI root, a profile in a
// preference store that counts its record saves, a device whose UTC clock the test moves in a zone
// with summer time (the local clock follows, as a phone's does), the day state read from that
// store, and an ad service the test answers for.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/time/DateTime.h"
#include "core/time/GlobalVariables.h"
#include "platform/engine/Object.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "services/notifications/PushMgr.h"
#include "tests/ui/PopupFixture.h"
#include "ui/lobby/LobbyRewards.h"
#include "ui/popups/RewardAds.h"
#include "ui/popups/RewardObj.h"

namespace lobby_rewards_testing {

constexpr std::int64_t kHour = 3600 * DateTime::TicksPerSecond;

// Central European time of 2027: UTC+1, and UTC+2 from 28 March 01:00 UTC to 31 October 01:00 UTC.
// So 28 March has 23 hours and 31 October 25.
inline std::int64_t SummerTimeOffsetAt(std::int64_t utcTicks) {
    static const std::int64_t start = DateTime::FromParts(2027, 3, 28, 1, 0, 0)->Ticks();
    static const std::int64_t end = DateTime::FromParts(2027, 10, 31, 1, 0, 0)->Ticks();
    return utcTicks >= start && utcTicks < end ? 2 * kHour : kHour;
}

// The device: the test moves its UTC clock; its local time is what the game reads.
struct FakeDevice {
    std::int64_t utcTicks = 0;

    DateTime Local() const { return DateTime(utcTicks + SummerTimeOffsetAt(utcTicks), DateTimeKind::Local); }
    // Sets the clock to a local reading (the first of two, in the hour that repeats).
    void SetLocal(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        const std::int64_t local = DateTime::FromParts(year, month, day, hour, minute, second)->Ticks();
        utcTicks = local - SummerTimeOffsetAt(local - 2 * kHour);
    }
    void AdvanceSeconds(std::int64_t seconds) { utcTicks += seconds * DateTime::TicksPerSecond; }
    void AdvanceHours(double hours) { utcTicks += static_cast<std::int64_t>(hours * static_cast<double>(kHour)); }
};

inline DateTime LocalTime(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return DateTime(DateTime::FromParts(year, month, day, hour, minute, second)->Ticks(), DateTimeKind::Local);
}

class CountingStore : public prefs::MemoryPreferenceStore {
public:
    bool SetBytes(std::string_view key, const prefs::Bytes& value) override {
        if (key == SaveDataUtility::SaveDataKey) ++profileSaves;
        return MemoryPreferenceStore::SetBytes(key, value);
    }
    int profileSaves = 0;
};

class ScriptedAds : public RewardAds {
public:
    bool CheckRewardAD() const override { return videoReady; }
    void ShowRewardAd(Answer answer, int spot) override {
        spots.push_back(spot);
        videoAnswer = std::move(answer);
    }
    bool Check_rewardedInterstitialAd() const override { return false; }
    void ShowRewardedInterstitialAd(Answer) override {}
    bool IsShowingAd() const override { return false; }

    bool videoReady = true;
    std::vector<int> spots;
    Answer videoAnswer;
};

class LobbyRewardsTest : public PopupTest {
protected:
    LobbyRewardsTest() {
        prefs::SetCurrent(&store);
        DateTime::SetZone(SummerTimeOffsetAt);
        DateTime::SetClock([this] { return device.Local(); });
        device.SetLocal(2027, 1, 11, 10);
        account->profileSource = ProfileSource::FirstRun;
        account->m_firstAttendance = false;
        account->links.logEvent = [this](std::string_view name) { events.emplace_back(name); };
        PushMgr::UseCalendar(&days);
        LobbyRewards::UseCalendar(&days);
    }
    ~LobbyRewardsTest() override {
        LobbyRewards::UseCalendar(nullptr);
        PushMgr::UseCalendar(nullptr);
        account->links = AccountLinks{};
        DateTime::SetClock({});
        DateTime::SetZone({});
        prefs::SetCurrent(nullptr);
    }

    // The day state of a new run whose last attendance was at `lastAttendance` (local).
    void AttendedAt(DateTime lastAttendance) {
        store.SetInt64(GlobalVariables::lastAttendanceDateKey, lastAttendance.ToBinary());
        days.Initialize();
    }

    // A lobby visit: the rewards built on a new lobby object, their loading steps run through.
    LobbyRewards* Visit() {
        Leave();
        lobby = engine::CreateObject("Lobby", engine::FindObject("UI Root"));
        engine::Object* buttons = engine::CreateObject("Buttons", lobby.Get());
        LobbyRewards* made = LobbyRewards::Build(*lobby, *buttons);
        made->ads = &ads;
        made->onBalanceChanged = [this] { ++balanceShown; };
        made->onMissionsChanged = [this] { ++missionsShown; };
        made->StartLoading();
        world.RunFrames(20);
        return made;
    }
    void Leave() {
        if (engine::Object* open = lobby.Get()) engine::Destroy(open);
        world.RunFrames(1);
    }

    engine::Object* Part(std::string_view path) const { return lobby->Find("Buttons/" + std::string(path)); }
    bool Shown(std::string_view path) const {
        engine::Object* part = Part(path);
        return part != nullptr && part->ActiveSelf();
    }
    ui::Button* Press(std::string_view path) const {
        engine::Object* part = Part(path);
        return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
    }
    // A press as the player makes it: nothing while the button takes no touches.
    void Tap(std::string_view path) {
        ui::Button* button = Press(path);
        ASSERT_NE(button, nullptr) << path;
        if (button->IsColliderEnabled()) ui::RunClickList(button->onClick);
        world.RunFrames(1);
    }
    // The reward popup while it is shown.
    static RewardObj* ShownRewardPopup() {
        RewardObj* popup = engine::FindObject("UI Root")->GetComponentInChildren<RewardObj>();
        return popup != nullptr && popup->IsOpened() ? popup : nullptr;
    }
    std::string Countdown() const { return TextAt(lobby->GetComponent<LobbyRewards>(), "Buttons/Button_TimeBonus/time/Label"); }

    CountingStore store;
    FakeDevice device;
    GlobalVariables days;
    ScriptedAds ads;
    Account* account = Account::Instance();
    engine::Ref<engine::Object> lobby;
    std::vector<std::string> events;
    int balanceShown = 0;
    int missionsShown = 0;
};

}  // namespace lobby_rewards_testing
