#pragma once
// The scenes of a run of the game, registered once: the version check ("VersionCheck") leads to the
// consent scene ("Start_gdpr"), which leads to the start scene ("Start"); from there the run goes to
// the title ("Title") or the game ("Game").

#include <string>

// Registers every scene of the run.
void RegisterStartScenes();
// The scene a run starts at. Without the version check and consent scenes in this build the run
// starts at "Start" and does their part of the start-up itself (said once in the log).
std::string FirstSceneOfRun();
