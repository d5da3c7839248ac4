#pragma once
// StartUpCloudRead: the cloud read of a start-up. Once the silent sign-in has answered, a signed-in
// player's saved game is read and the outcome logged. Only a read that reached the saved game lets
// this run write the profile's snapshot over it, and never a new profile over a snapshot that holds
// a player's progress (restoring that snapshot is the start screen's offer, which is not built yet).
// Kept across scenes; removes itself when done.

#include "core/Singleton.h"

class StartUpCloudRead : public Singleton<StartUpCloudRead> {
public:
    static constexpr float kReadLimitSeconds = 30.0f;

    static void Start() { Instance(); }
    void OnCreate() override;
    void OnFrame() override;

private:
    void Finish();

    bool reading = false;
    float waitedSeconds = 0.0f;
};
