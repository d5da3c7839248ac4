#pragma once
// Component: the base of everything that acts in the scene. The engine calls its hooks; see
// platform/engine/README.md for when each one runs.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {

class Object;
class Engine;
class Component;

namespace detail {

// The per-frame hooks a component type declares itself: the engine's frame steps visit only the
// components that have them. Found by the type of &T::OnFrame, which names the class that
// declares the hook; an override out of reach (private or protected) counts as one.
enum FrameHooks : std::uint8_t { kOnFrameHook = 1, kOnLateFrameHook = 2, kEveryFrameHook = 3 };

template <typename T>
constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (requires { &T::OnFrame; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= kOnFrameHook;
    } else {
        hooks |= kOnFrameHook;
    }
    if constexpr (requires { &T::OnLateFrame; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) hooks |= kOnLateFrameHook;
    } else {
        hooks |= kOnLateFrameHook;
    }
    return hooks;
}

}  // namespace detail

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // When added (or, inside a template or scene builder, once the builder has returned).
    virtual void OnCreate() {}
    // Each time the component becomes active in the hierarchy, right after OnCreate too.
    virtual void OnActivate() {}
    // Once, before the first OnFrame.
    virtual void OnBegin() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*hasFocus*/) {}
    // When the object is torn down: at the end of the frame it was destroyed in, or at scene unload.
    virtual void OnTeardown() {}
    virtual void OnAppQuit() {}
    // Only after ListenForPlacementChanges: the object's world transform (its own or an ancestor's
    // SetLocal*/SetWorld*/SetParent), its activity in the hierarchy (SetActive of it or an
    // ancestor), its destruction or this component's enabled flag may have changed. Called at once,
    // possibly several times for one change: keep it to marking something stale.
    virtual void OnPlacementChanged() {}

    Object* GetObject() const { return owner; }
    // A disabled component gets no OnBegin, OnFrame or OnLateFrame.
    void SetEnabled(bool enable);
    bool IsEnabled() const { return enabled; }
    // Enabled, and its object active in the hierarchy and not destroyed.
    bool IsActiveAndEnabled() const;

    // Transform of the owner.
    Object& Transform() const { return *owner; }
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);

    // Step-wise routines owned by this component: they stop when its object is destroyed or
    // deactivated. Refused (an empty handle) on a destroyed object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls in game time, keyed by a name. Several calls may share a key.
    void CallLater(std::string key, float seconds, std::function<void()> call);
    // First after `seconds`, then every `interval` seconds (at most once a frame) until cancelled.
    void CallRepeating(std::string key, float seconds, float interval, std::function<void()> call);
    void CancelCall(std::string_view key);
    void CancelAllCalls();
    bool IsCallPending(std::string_view key) const;

protected:
    // From OnCreate on (the component must be on its object): OnPlacementChanged from now on.
    void ListenForPlacementChanges();

private:
    friend class Object;
    friend class Engine;
    friend class detail::RoutineScheduler;

    Object* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool begun = false;
    bool listensForPlacement = false;
    std::uint8_t frameHooks = detail::kEveryFrameHook;  // which of OnFrame, OnLateFrame it declares
    std::uint8_t listedIn = 0;                          // the engine's frame lists it is on
    int runningRoutines = 0;
    std::int64_t firstFrame = 0;  // the first frame whose frame hooks it takes part in
    std::uint64_t sequence = 0;   // its place in creation order, from 1
};

}  // namespace engine
