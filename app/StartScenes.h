#pragma once
// The scenes of a run of the game, registered once: the version check ("VersionCheck") leads to the
// consent scene ("Start_gdpr"), which leads to the start scene ("Start"); from there the run goes to
// the title ("Title") or the game ("Game").

#include <string>

class GlobalVariables;

// Registers every scene of the run; `calendar` owns the reminders' switch that the notification
// permission's answer reaches.
void RegisterStartScenes(GlobalVariables* calendar);
// The scene a run starts at.
std::string FirstSceneOfRun();
