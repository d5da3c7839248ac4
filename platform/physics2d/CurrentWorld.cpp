#include "platform/physics2d/CurrentWorld.h"

namespace physics2d {
namespace {
World*& Installed() {
    static World* world = nullptr;
    return world;
}
}  // namespace

World& Current() {
    // Never destroyed: components freed at exit may still leave it.
    static World* builtIn = new World();
    World* world = Installed();
    return world != nullptr ? *world : *builtIn;
}

void SetCurrent(World* world) { Installed() = world; }

}  // namespace physics2d
