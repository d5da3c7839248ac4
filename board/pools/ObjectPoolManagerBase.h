#pragma once
// ObjectPoolManagerBase: the pools shared by the four pool managers. Each key ("Prefab/Unit/Brick/Brick0")
// holds its template and every clone ever made for it, in the order made. Free clones are inactive
// and parked under the manager's own object ("home"); a clone in use is active under its taker's
// parent. The managers differ only in what they do when a request cannot be met (Shortage).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"

class ObjectPoolManagerBase {
public:
    // Warn: an empty pool logs the warning and yields none; a key without a pool yields none silently.
    // Grow: a key without a pool gets one of GROWTH_STEP clones, an empty pool GROWTH_STEP more.
    enum class Shortage { Warn, Grow };
    static constexpr int GROWTH_STEP = 20;
    // Far outside the view, so that making clones draws nothing.
    static constexpr engine::Vec3 INITIAL_POSITION{1000.0f, 1000.0f, 1000.0f};

    struct ObjectPool {
        std::string fullPath;
        const engine::Template* source = nullptr;
        // Only grows; an entry whose object was destroyed stays and is skipped.
        std::vector<engine::Ref<engine::Object>> instances;
        // The template's own rotation and scale, restored at every take.
        float sourceRotation = 0.0f;
        engine::Vec3 sourceScale = engine::Vec3::One();
        bool sourceMeasured = false;
        std::int64_t warnedFrame = -1;
    };

    explicit ObjectPoolManagerBase(Shortage whenEmpty) : shortage(whenEmpty) {}

    // Makes or enlarges the pool of one template by `size` clones; false when the template is missing.
    bool CreatePool(engine::Object& home, std::string_view filePath, std::string_view fileName, int size);
    // A free clone, activated and placed (local under `parent` when `pos_local`, else world), or none.
    engine::Object* GetObject(engine::Object& home, std::string_view filePath, std::string_view fileName,
                              engine::Vec3 position, bool pos_local, engine::Object* parent);
    // Parks a clone that carries PooledObject (keeping its world position); destroys anything else.
    static void ReleaseObject(engine::Object& home, engine::Object* instance);
    // Home becomes a kept root again, so that it and every parked clone survive the next scene load.
    static void ChangeParent(engine::Object& home);
    // Destroys every live clone of the key (in use or not) except the names in `spared`, then
    // forgets the key.
    void DeletePool(std::string_view filePath, std::string_view fileName, const std::vector<std::string_view>& spared);

    const ObjectPool* FindPool(std::string_view filePath, std::string_view fileName);
    const std::map<std::string, ObjectPool, std::less<>>& Pools() const { return objectPools; }

private:
    ObjectPool* Find(std::string_view filePath, std::string_view fileName);
    ObjectPool& FindOrAdd(std::string_view filePath, std::string_view fileName);
    bool AddClones(engine::Object& home, ObjectPool& pool, int size);
    static engine::Object* ChooseFree(const ObjectPool& pool, const engine::Object* parent);
    static engine::Object* FirstFree(const ObjectPool& pool);
    void WarnEmpty(ObjectPool& pool, std::string_view filePath, std::string_view fileName);
    static void Place(const ObjectPool& pool, engine::Object& clone, engine::Vec3 position, bool pos_local,
                      engine::Object* parent);

    Shortage shortage;
    std::map<std::string, ObjectPool, std::less<>> objectPools;
    std::string keyScratch;  // reused so that a take does not allocate
};
