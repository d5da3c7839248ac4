#pragma once
// Driving the UI from tests without a window, on the current engine.
//
//   ui::Click("Panel_Shop/Button_Close");      // false: inactive, collider off, or something on top
//   ui::Drag("Panel_Map/Scroll", {0, 300});    // screen pixels
//   ui::StepFrames(30);                        // half a second of real time
//
// The paths are those of engine::FindObject ("Root/Child", active objects only).

#include <string_view>

#include "platform/engine/Math.h"

namespace ui {

// Touches the centre of the object's collider as a press and a release with no move between, and so
// runs its click handlers, only when the object is active in the hierarchy, its collider is enabled
// and nothing takes the touch above it. Returns whether it did (a refusal is logged with its reason).
bool Click(std::string_view path);

// Presses on the object, drags it by `screenDelta` and lets go, under the same conditions as Click
// when the object has a collider.
bool Drag(std::string_view path, engine::Vec2 screenDelta);

// Runs one frame with the back key going down (the input source is left as none afterwards).
void PressBack();

// Frames of `realDelta` real seconds each; game time advances by that times the time scale.
void StepFrames(int count, float realDelta = 1.0f / 60.0f);
// Whole frames of 1/60 s covering `realSeconds`.
void StepSeconds(float realSeconds);

}  // namespace ui
