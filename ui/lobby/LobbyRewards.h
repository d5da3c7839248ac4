#pragma once
// LobbyRewards: the lobby's daily things. Attendance and the daily-mission reset on the first visit
// of a calendar day, the free time bonus (30 carats, again 24 hours later, with its countdown and an
// extra rewarded video), and the reward-ad button (a rewarded video for 30 carats). It lives on the
// lobby's object; the lobby starts its loading steps at its first frame.
//
// Tree under the buttons' parent (BuildButtons):
//   Button_TimeBonus/{face, get/Label, time/Label}   the bonus: "get" while ready, "time" counting down
//   Button_RewardAD/{on/Label, off}                  the reward ad: "on" while an ad can be shown
//
// The day rule is AttendLobbyVisit (core/time/DailyAttendance.h) and the bonus's clock BonusClock.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Object;
}
namespace ui {
class Button;
class Label;
}  // namespace ui
class GlobalVariables;
class RewardAds;
class RewardObj;

class LobbyRewards : public engine::Component {
public:
    static constexpr int kBonusCarats = 30;
    static constexpr int kBonusExtraCarats = 120;  // the reward popup's extra video: 150 in all
    static constexpr int kRewardAdCarats = 30;
    static constexpr int kRewardAdSpot = 1;
    // The reward popup's opener ids: the bonus (it may double) and the reward ad (it may not).
    static constexpr int kBonusOpener = 1;
    static constexpr int kRewardAdOpener = 0;
    static constexpr float kAdAnswerWait = 0.01f;    // after an ad closes, before its flag is read
    static constexpr float kAdButtonDelay = 0.2f;    // after the bonus state, before the ad button's
    static constexpr std::string_view kBonusButton = "Button_TimeBonus";
    static constexpr std::string_view kRewardAdButton = "Button_RewardAD";

    // Builds the time-bonus button and the reward-ad button under `buttonsParent` (laid out about
    // its origin, within 300 x 120 units) and the rewards on `lobby`.
    static LobbyRewards* Build(engine::Object& lobby, engine::Object& buttonsParent);
    // The two buttons alone, unbound (the rewards bind them).
    static void BuildButtons(engine::Object& buttonsParent);

    // The day state the rewards read and write (attendance, the next bonus time, the device's local
    // clock); the app installs its own. Without one the lobby counts no day and offers no bonus
    // (said once in the log): a bonus whose next time cannot be kept would be free at every visit.
    static void UseCalendar(GlobalVariables* calendar);

    void OnFrame() override;
    void OnTeardown() override;

    // The lobby's loading steps, at its first frame: attendance and the daily reset, the time
    // bonus, the reward-ad button.
    void StartLoading();
    // The reward popup of a bonus or of the reward ad is open (the lobby's back key waits then).
    bool IsRewardPopupOpen() const { return rewardon; }
    // The reward-ad button shown afresh in the lobby that is open, if any (the missions' doubled
    // reward calls it).
    static void ResetTitleAD();

    // The bonus button: takes the free bonus once it is ready.
    void GetRandomItem();
    // false: the free bonus; true: the extra of the reward popup's video.
    void GetRandomItem_Inner(bool ismoreget);
    // The reward-ad button: asks for the video of spot 1.
    void OnClickRewardAD();
    // The reward-ad button on (an ad can be shown) or off.
    void CheckVideoADStatus(bool available);
    // Zeroes the five daily missions; the caller saves.
    void ResetDaily();

    // Called when the rewards changed the balance, and when they changed the missions.
    std::function<void()> onBalanceChanged;
    std::function<void()> onMissionsChanged;
    // The ad service (the game's ad manager unless a test sets its own; not owned).
    RewardAds* ads = nullptr;

    bool BonusReady() const { return bonusReady; }

protected:
    bool rewardon = false;

private:
    engine::Routine ProcessLoading();
    void Attend();
    // Ready (image on, countdown off, button on) or counting down, from the calendar.
    void ShowBonusState();
    void ShowBonusReady(bool ready);
    void ShowCountdown();
    void PayRewardAd();
    void ShowReward(const std::string& amount, bool doubleon, int opener, const std::string& doubled);
    void AddCarats(int carats);
    void BalanceChanged();
    void MissionsChanged();
    RewardAds& Ads();

    engine::Ref<engine::Object> ADBtn;
    engine::Ref<ui::Button> AdBtn_btn;
    engine::Ref<ui::Button> bonusitem_btn;
    engine::Ref<engine::Object> bonusitem_get;
    engine::Ref<engine::Object> bonusitem_timeobj;
    engine::Ref<ui::Label> bonusitem_itemtxt;
    engine::Ref<RewardObj> rewardObj;
    bool bonusReady = false;
    bool counting = false;  // the countdown runs while the bonus waits
    bool m_viewvideo_end = false;
    float m_viewvideo_cooltime = 0.0f;
};
