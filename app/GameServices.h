#pragma once
// GameServices: what the game's executable wires once at start-up around the profile: the mission
// table, the calendar state, and the profile's links to analytics, the UI language and its texts.

#include "core/tables/DBMgr.h"
#include "core/time/GlobalVariables.h"

class GameServices {
public:
    // Loads the mission table and the calendar state and links the profile to them. Call after the
    // settings, the preference store and the asset roots are set up, before the first scene.
    void Start();
    // Unlinks the profile (the objects it points at end with this one).
    void Stop();

    GlobalVariables& Calendar() { return calendar; }

private:
    DBMgr missions;
    GlobalVariables calendar;
};
