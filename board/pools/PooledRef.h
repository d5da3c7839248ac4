#pragma once
// PooledRef<T>: a weak handle to a pooled piece for one use of it. A pooled clone is never freed
// while the run lasts, so a plain weak handle would still reach it after it went back to its pool,
// and even after the pool handed it out again for something else. This handle also remembers which
// use it was taken for: once the clone is parked (inactive) or taken out again, Get() is none.
//
//   m_thisturn_useeffect4.push_back(marker);        // during play
//   if (Item_Get* still = entry.Get()) still->Destroy();

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

// Counts the activations of a clone: each take from a pool activates it once.
class PoolUseStamp : public engine::Component {
public:
    void OnActivate() override { ++uses; }
    std::uint64_t uses = 0;
};

template <typename T>
class PooledRef {
public:
    PooledRef() = default;
    PooledRef(T* piece) : handle(piece) {  // NOLINT: implicit, so lists take pieces as they are
        if (piece == nullptr) return;
        engine::Object* object = piece->GetObject();
        PoolUseStamp* stamp = object->template GetComponent<PoolUseStamp>();
        if (stamp == nullptr) {
            stamp = object->template AddComponent<PoolUseStamp>();
            // A stamp added to an inactive clone, or inside a builder, has not counted this use yet.
            if (stamp->uses == 0) stamp->uses = 1;
        }
        use = stamp->uses;
    }

    // The piece while it is still in the use this handle was taken for.
    T* Get() const {
        T* piece = handle.Get();
        if (piece == nullptr) return nullptr;
        engine::Object* object = piece->GetObject();
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) return nullptr;
        const PoolUseStamp* stamp = object->template GetComponent<PoolUseStamp>();
        return stamp != nullptr && stamp->uses == use ? piece : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    engine::Ref<T> handle;
    std::uint64_t use = 0;
};
