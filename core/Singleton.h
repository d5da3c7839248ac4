#pragma once
// Singleton<T>: the base of the manager components that exist once per process. Instance() makes the
// one T on first use (a new scene object named after T, e.g. "TimeManager") and never searches the
// scene. A manager that must outlive scene loads marks its object kept in its OnCreate.
//
//   class TimeManager : public Singleton<TimeManager> { ... };
//   TimeManager::Instance()->Pause();

#include <string>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

// "TimeManager" for ::TimeManager and for any namespace's TimeManager.
std::string PlainTypeName(const std::type_info& type);

template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!Exists()) {
            // Creation hooks run now even inside a builder: callers use the instance at once.
            engine::Engine::ImmediateCreation now;
            engine::Object* object = engine::CreateObject(PlainTypeName(typeid(T)));
            // The field is set before T's OnCreate runs, so that an OnCreate which reaches for its
            // own Instance() finds this one instead of making a second.
            object->AddComponentWithSetup<T>([](T& made) { instance = &made; });
        }
        return instance.Get();
    }

    // There is a live instance (one that was not destroyed with its scene).
    static bool Exists() {
        T* current = instance.Get();
        return current != nullptr && !current->GetObject()->IsDestroyed();
    }

protected:
    Singleton() = default;

private:
    static inline engine::Ref<T> instance;
};
