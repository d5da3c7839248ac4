#pragma once
// ServiceUpkeep: the work the ad manager carries besides its ads. Every frame, in every scene, after
// the ad manager's reward bookkeeping: the play time, the expiry of reminders that are about to fire
// while the game runs, and the daily check. And three checks the start scene runs once: the resend
// of an unfinished purchase report, the stage kept to be continued later, and the customer-service id.
// Each acts on the run's profile (Account::Current()) and does nothing while there is none.

#include <functional>
#include <string_view>

#include "services/upkeep/PlayTimeCounter.h"

class Account;
class GlobalVariables;

class ServiceUpkeep {
public:
    // The frame's upkeep, in order: play time, reminder expiry, daily check.
    void OnFrame();
    // On the first frame of a new calendar day in "Title" or "Game": counts the attendance, resets
    // the daily missions and saves the profile. A fresh profile's first new day only ends its first
    // attendance (m_firstAttendance); the reset comes a frame later.
    void RealTimeUpdate();
    // Zeroes the daily missions and refreshes the mission notice dot of the scene on screen.
    void ResetDaily();

    // The start scene's checks, once per start.
    void LoadData_purchase();
    void LoadData_stage();
    void start_CsNameCreate();

    // The run's day state (attendance, the device's clock); set by the app. Without it there is no
    // daily check.
    GlobalVariables* globalVariables = nullptr;
    // Refreshes the mission notice dot of the named scene: the lobby's in "Title", the result
    // screen's in "Game". Set by the layer that owns those screens; may stay empty.
    std::function<void(std::string_view scene)> refreshNoticeDot;

private:
    PlayTimeCounter playTime;
};
