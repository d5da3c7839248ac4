#pragma once
// PoolManager<Self, WhenEmpty>: what the four pool managers share — a kept singleton over one
// ObjectPoolManagerBase. They differ only in what an empty pool does (WhenEmpty) and in their keys.
// The game's release before a scene change calls ChangeParent.
//
//   engine::Object* brick = ObjectPoolManager::Instance()->GetObject("Prefab/Unit/Brick", "Brick0", position, true, container);
//   if (brick == nullptr) return;  // the pool had no free clone
//   ObjectPoolManager::Instance()->ReleaseObject(brick);

#include <string_view>

#include "board/pools/ObjectPoolManagerBase.h"
#include "core/Singleton.h"

template <typename Self, ObjectPoolManagerBase::Shortage WhenEmpty>
class PoolManager : public Singleton<Self> {
public:
    using ObjectPool = ObjectPoolManagerBase::ObjectPool;
    static constexpr engine::Vec3 INITIAL_POSITION = ObjectPoolManagerBase::INITIAL_POSITION;

    // The scene object of the component, as on every component.
    using engine::Component::GetObject;

    void OnCreate() override { engine::KeepAcrossScenes(GetObject()); }

    // Makes or enlarges the pool of "filePath/fileName" by `size` clones; false when the template is missing.
    bool CreatePool(std::string_view filePath, std::string_view fileName, int size) {
        return pools.CreatePool(*GetObject(), filePath, fileName, size);
    }
    // A free clone, activated, under `parent_` (none: a root of the scene) at `position` (local when
    // `pos_local`), with the template's rotation and scale; none when the pool cannot serve.
    engine::Object* GetObject(std::string_view filePath, std::string_view fileName, engine::Vec3 position,
                              bool pos_local, engine::Object* parent_) {
        return pools.GetObject(*GetObject(), filePath, fileName, position, pos_local, parent_);
    }
    // Parks a clone carrying PooledObject under this manager (its world position kept); destroys any
    // other object. Giving back twice is harmless.
    void ReleaseObject(engine::Object* instance) { ObjectPoolManagerBase::ReleaseObject(*GetObject(), instance); }
    // Back to a kept root, so that the parked clones survive the next scene load.
    void ChangeParent() { ObjectPoolManagerBase::ChangeParent(*GetObject()); }

    // The pool of a key, or none (tests and tools).
    const ObjectPool* FindPool(std::string_view filePath, std::string_view fileName) {
        return pools.FindPool(filePath, fileName);
    }

protected:
    PoolManager() = default;

    ObjectPoolManagerBase pools{WhenEmpty};
};
