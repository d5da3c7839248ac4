/*
 * Connects a component to its object and, through it, to the engine. The routine and call methods
 * check for an owner, then pass the work to the engine's scheduler or call list. The position
 * methods use the owner unchecked, so they need a component that is on an object.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/HookGuard.h"
#include "platform/log/Log.h"

namespace engine {

void Component::SetEnabled(bool enable) {
    if (enabled == enable) return;
    // Set before the engine and the hooks are called, so that they see the new value.
    enabled = enable;
    if (owner != nullptr) owner->engine.Relist(this);
    // Runs for enabling and disabling alike, and ahead of OnActivate.
    if (listensForPlacement) detail::RunGuarded("OnPlacementChanged", this, [this] { OnPlacementChanged(); });
    if (enable && created && owner != nullptr && owner->ActiveInHierarchy() && !owner->IsDestroyed()) {
        detail::RunGuarded("OnActivate", this, [this] { OnActivate(); });
    }
}

void Component::ListenForPlacementChanges() {
    // A repeated call does nothing, so each component adds at most one to its object's listener
    // count.
    if (listensForPlacement || owner == nullptr) return;
    listensForPlacement = true;
    owner->AddPlacementListeners(1);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner != nullptr && owner->ActiveInHierarchy() && !owner->IsDestroyed();
}

Vec3 Component::LocalPosition() const { return owner->LocalPosition(); }
void Component::SetLocalPosition(Vec3 position) { owner->SetLocalPosition(position); }
Vec3 Component::WorldPosition() const { return owner->WorldPosition(); }
void Component::SetWorldPosition(Vec3 position) { owner->SetWorldPosition(position); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (owner == nullptr || owner->IsDestroyed() || !owner->ActiveInHierarchy()) {
        logging::Warning("Component.StartRoutine > {0} is destroyed or inactive; the routine does not start",
                         owner != nullptr ? owner->name : std::string("(no object)"));
        return {};
    }
    return owner->engine.Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (owner == nullptr || !handle.IsValid()) return;
    owner->engine.Routines().Stop(handle.Record());
}

void Component::StopAllRoutines() {
    // The count spares a trip to the scheduler when this component runs no routines.
    if (owner == nullptr || runningRoutines == 0) return;
    owner->engine.Routines().StopAllOf(this);
}

void Component::CallLater(std::string key, float seconds, std::function<void()> call) {
    if (owner == nullptr || owner->IsDestroyed()) {
        logging::Warning("Component.CallLater > {0}: the object is destroyed", key);
        return;
    }
    Engine& world = owner->engine;
    // A negative or NaN delay counts as 0. At game time 12.5, a delay of 2 is due at 14.5 and a
    // delay of -1 at 12.5. Unlike StartRoutine, this accepts an inactive object.
    double due = world.GetClock().GameTime() + (seconds > 0.0f ? seconds : 0.0f);
    world.Calls().Add(this, std::move(key), due, std::move(call));
}

void Component::CallRepeating(std::string key, float seconds, float interval, std::function<void()> call) {
    if (owner == nullptr || owner->IsDestroyed()) {
        logging::Warning("Component.CallRepeating > {0}: the object is destroyed", key);
        return;
    }
    // Refuses zero, negative and NaN intervals alike.
    if (!(interval > 0.0f)) {
        logging::Warning("Component.CallRepeating > {0}: the interval must be above 0", key);
        return;
    }
    Engine& world = owner->engine;
    double due = world.GetClock().GameTime() + (seconds > 0.0f ? seconds : 0.0f);
    world.Calls().Add(this, std::move(key), due, std::move(call), interval);
}

void Component::CancelCall(std::string_view key) {
    if (owner != nullptr) owner->engine.Calls().Cancel(this, key);
}

void Component::CancelAllCalls() {
    if (owner != nullptr) owner->engine.Calls().CancelAllOf(this);
}

bool Component::IsCallPending(std::string_view key) const {
    // Without an owner the answer is false, and the engine is not asked.
    return owner != nullptr && owner->engine.Calls().IsPending(this, key);
}

}  // namespace engine
