#pragma once
// ServiceUpkeep: the work the ad manager carries besides its ads. Every frame, in every scene, after
// the ad manager's reward bookkeeping: the play time, the expiry of reminders that are about to fire
// while the game runs, and the daily check. And three checks the start scene runs once: the resend
// of an unfinished purchase report, the stage kept to be continued later, and the customer-service id.

class ServiceUpkeep {
public:
    // The frame's upkeep, in order: play time, reminder expiry, daily check.
    void OnFrame();
    // Zeroes the daily missions and refreshes the mission notice dot of the scene on screen.
    void ResetDaily();

    void LoadData_purchase();
    void LoadData_stage();
    void start_CsNameCreate();
};
