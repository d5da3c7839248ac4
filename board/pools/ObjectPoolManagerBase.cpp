/*
 * Keeps one list of clones per template key and lends them out instead of building new ones. A
 * take finds the key, picks an inactive clone, activates it and places it; with none free, the
 * shortage mode either refuses or adds a batch. Giving back a pooled clone only deactivates and
 * reparents it: it stays in its list, and being inactive is what makes it free. Lookups share
 * keyScratch, so calls on one manager must not overlap across threads.
 */
#include "board/pools/ObjectPoolManagerBase.h"

#include <algorithm>
#include <array>

#include "board/pools/PooledObject.h"
#include "board/pools/ResourceManager.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace {

// The board's containers: a piece deactivated in one of them belongs to the board until it is given back.
constexpr std::array<std::string_view, 3> kBoardContainers{"BrickContainer", "ItemContainer", "WallContainer"};

bool IsBoardContainer(const engine::Object* object) {
    return object != nullptr &&
           std::find(kBoardContainers.begin(), kBoardContainers.end(), object->name) != kBoardContainers.end();
}

bool IsAlive(const engine::Object* object) { return object != nullptr && !object->IsDestroyed(); }

}  // namespace

// Leaves the joined key in keyScratch even on a miss; FindOrAdd builds the new pool from it. The
// returned pointer stays good while other keys are added, since a std::map does not move its
// nodes, but ends when DeletePool erases the key.
ObjectPoolManagerBase::ObjectPool* ObjectPoolManagerBase::Find(std::string_view filePath, std::string_view fileName) {
    keyScratch.assign(filePath);
    keyScratch += '/';
    keyScratch += fileName;
    auto found = objectPools.find(std::string_view(keyScratch));
    return found == objectPools.end() ? nullptr : &found->second;
}

const ObjectPoolManagerBase::ObjectPool* ObjectPoolManagerBase::FindPool(std::string_view filePath,
                                                                        std::string_view fileName) {
    return Find(filePath, fileName);
}

ObjectPoolManagerBase::ObjectPool& ObjectPoolManagerBase::FindOrAdd(std::string_view filePath,
                                                                   std::string_view fileName) {
    if (ObjectPool* known = Find(filePath, fileName)) return *known;
    ObjectPool pool;
    pool.fullPath = keyScratch;
    // Kept also when missing: every later take for the key then fails the same way.
    pool.source = ResourceManager::Load<engine::Template>(filePath, fileName);
    return objectPools.emplace(keyScratch, std::move(pool)).first->second;
}

bool ObjectPoolManagerBase::CreatePool(engine::Object& home, std::string_view filePath, std::string_view fileName,
                                       int size) {
    ObjectPool& pool = FindOrAdd(filePath, fileName);
    if (pool.source == nullptr) return false;
    return AddClones(home, pool, size);
}

// Appends clones to the pool, parked and inactive. True does not promise a clone: a size of zero
// or less makes none, and a failed Instantiate ends the loop early, so GetObject searches again
// after growing.
bool ObjectPoolManagerBase::AddClones(engine::Object& home, ObjectPool& pool, int size) {
    if (size <= 0) return true;
    // Made under an inactive home, so that no clone is activated (and no effect schedules its
    // release) before it is first taken.
    const bool homeActive = home.ActiveSelf();
    home.SetActive(false);
    pool.instances.reserve(pool.instances.size() + static_cast<std::size_t>(size));
    for (int made = 0; made < size; ++made) {
        engine::Object* clone = engine::Instantiate(*pool.source, &home);
        if (clone == nullptr) break;
        if (!pool.sourceMeasured) {
            pool.sourceRotation = clone->WorldRotation();
            pool.sourceScale = clone->LocalScale();
            pool.sourceMeasured = true;
        }
        clone->SetWorldPosition(INITIAL_POSITION);
        clone->SetWorldRotation(pool.sourceRotation);
        // Its own flag must be off before home is switched back on, or the clone would wake with
        // it and count as in use.
        clone->SetActive(false);
        pool.instances.emplace_back(clone);
    }
    home.SetActive(homeActive);
    return true;
}

// A take into a board container passes over inactive clones that still sit in one, so a brick
// switched off under BrickContainer is not picked here for ItemContainer. For other parents, null
// included, the first inactive clone will do.
engine::Object* ObjectPoolManagerBase::ChooseFree(const ObjectPool& pool, const engine::Object* parent) {
    if (!IsBoardContainer(parent)) return FirstFree(pool);
    for (const auto& entry : pool.instances) {
        engine::Object* clone = entry.Get();
        if (!IsAlive(clone) || clone->ActiveSelf()) continue;
        const engine::Object* sitsUnder = clone->Parent();
        if (sitsUnder == parent || IsBoardContainer(sitsUnder)) continue;
        return clone;
    }
    return nullptr;
}

engine::Object* ObjectPoolManagerBase::FirstFree(const ObjectPool& pool) {
    for (const auto& entry : pool.instances) {
        engine::Object* clone = entry.Get();
        if (IsAlive(clone) && !clone->ActiveSelf()) return clone;
    }
    return nullptr;
}

void ObjectPoolManagerBase::WarnEmpty(ObjectPool& pool, std::string_view filePath, std::string_view fileName) {
    // Once per key and frame: a board build that asks 100 times in one frame writes one line.
    const std::int64_t frame = engine::Time::FrameCount();
    if (pool.warnedFrame == frame) return;
    pool.warnedFrame = frame;
    logging::Warning("ObjectPoolManager.GetObject > CreatePool {0}/{1}", filePath, fileName);
}

engine::Object* ObjectPoolManagerBase::GetObject(engine::Object& home, std::string_view filePath,
                                                 std::string_view fileName, engine::Vec3 position, bool pos_local,
                                                 engine::Object* parent) {
    ObjectPool* pool = Find(filePath, fileName);
    if (pool == nullptr) {
        if (shortage == Shortage::Warn) return nullptr;
        if (!CreatePool(home, filePath, fileName, GROWTH_STEP)) return nullptr;
        pool = Find(filePath, fileName);
    }
    engine::Object* clone = ChooseFree(*pool, parent);
    if (clone == nullptr) {
        if (shortage == Shortage::Warn) {
            WarnEmpty(*pool, filePath, fileName);
            return nullptr;
        }
        // A missing template stops here, before AddClones would dereference it. With 20 clones all
        // in use, growing makes 40 and the search returns the 21st.
        if (pool->source == nullptr || !AddClones(home, *pool, GROWTH_STEP)) return nullptr;
        clone = FirstFree(*pool);
        if (clone == nullptr) return nullptr;
    }
    Place(*pool, *clone, position, pos_local, parent);
    return clone;
}

// The parent is set before the position, because a local position counts from the new parent.
// Rotation is set in world terms and so ignores how the parent is turned, while the scale is local
// and combines with the parent's.
void ObjectPoolManagerBase::Place(const ObjectPool& pool, engine::Object& clone, engine::Vec3 position,
                                  bool pos_local, engine::Object* parent) {
    clone.SetActive(true);
    clone.SetParent(parent, false);
    if (pos_local) {
        clone.SetLocalPosition(position);
    } else {
        clone.SetWorldPosition(position);
    }
    // A clone turned or scaled during its last use starts clean.
    clone.SetWorldRotation(pool.sourceRotation);
    clone.SetLocalScale(pool.sourceScale);
}

void ObjectPoolManagerBase::ReleaseObject(engine::Object& home, engine::Object* instance) {
    if (!IsAlive(instance)) return;
    if (instance->GetComponent<PooledObject>() == nullptr) {
        engine::Destroy(instance);
        return;
    }
    instance->SetActive(false);
    instance->SetParent(&home, true);
}

// Detached first, so that the object marked as kept is a root and not the child of something a
// scene load removes.
void ObjectPoolManagerBase::ChangeParent(engine::Object& home) {
    home.SetParent(nullptr, true);
    engine::KeepAcrossScenes(&home);
}

// A spared clone stays in the scene, but this pool no longer lists it, so later takes cannot find
// it.
void ObjectPoolManagerBase::DeletePool(std::string_view filePath, std::string_view fileName,
                                       const std::vector<std::string_view>& spared) {
    ObjectPool* pool = Find(filePath, fileName);
    if (pool == nullptr) return;
    for (const auto& entry : pool->instances) {
        engine::Object* clone = entry.Get();
        if (!IsAlive(clone)) continue;
        if (std::find(spared.begin(), spared.end(), clone->name) != spared.end()) continue;
        engine::Destroy(clone);
    }
    // Erased last, because the list walked above lives inside this map entry; the pool pointer is
    // dead afterwards.
    auto known = objectPools.find(std::string_view(pool->fullPath));
    objectPools.erase(known);
}
