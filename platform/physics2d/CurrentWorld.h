#pragma once
// The world of the running game: one per process. Collider components register with the world that
// is current when they are created and stay with it. Tests install their own with SetCurrent.

#include "platform/physics2d/World.h"

namespace physics2d {

// The installed world, or a built-in one until something is installed.
World& Current();
// Installs `world` (not owned; it must outlive the colliders made in it). nullptr restores the
// built-in one.
void SetCurrent(World* world);

}  // namespace physics2d
