#pragma once
// LobbyRewards: the lobby's daily things. Attendance and the daily-mission reset on the first visit
// of a calendar day, the free time bonus (30 carats, again 24 hours later, with its countdown and an
// extra rewarded video), and the reward-ad button (a rewarded video for 30 carats). It lives on the
// lobby's object; the lobby starts its loading steps at its first frame.

#include <functional>

#include "platform/engine/Component.h"

namespace engine {
class Object;
}

class LobbyRewards : public engine::Component {
public:
    // Builds the time-bonus button and the reward-ad button under `buttonsParent` (laid out about
    // its origin, within 300 x 120 units) and the rewards on `lobby`.
    static LobbyRewards* Build(engine::Object& lobby, engine::Object& buttonsParent);

    // The lobby's loading steps, at its first frame: attendance and the daily reset, the time
    // bonus, the reward-ad button.
    void StartLoading();
    // The reward popup of a bonus or of the reward ad is open (the lobby's back key waits then).
    bool IsRewardPopupOpen() const { return rewardon; }
    // The reward-ad button shown afresh in the lobby that is open, if any (the missions' doubled
    // reward calls it).
    static void ResetTitleAD();

    // Called when the rewards changed the balance, and when they changed the missions.
    std::function<void()> onBalanceChanged;
    std::function<void()> onMissionsChanged;

protected:
    bool rewardon = false;
};
