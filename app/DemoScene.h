#pragma once
// A stand-in scene for the executable until the game scene is registered: a stage-1 style board of
// the chosen family (9 or 11 columns) built from the sprite catalogue's names, with its top bar,
// walls, launcher, aim guide and ball gauge, so that the window and the screenshots show the
// drawing at work (slicing, clipping, alpha, rotation, text with outlines).

#include <string>

namespace app {

// "Demo_9" and "Demo_11".
std::string DemoSceneName(int columns);
void RegisterDemoScenes();
// Builds the scene into the current engine (what the registered builders call).
void BuildDemoScene(int columns);

}  // namespace app
