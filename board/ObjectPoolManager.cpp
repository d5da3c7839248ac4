/*
 * Keeps its own object across scenes and passes pool requests on together with that object. The
 * call without arguments, GetObject(), yields the manager's object, while the overload with a path
 * and name asks `pools` for an instance.
 */
#include "board/ObjectPoolManager.h"

void ObjectPoolManager::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

bool ObjectPoolManager::CreatePool(std::string_view filePath, std::string_view fileName, int size) {
    return pools.CreatePool(*GetObject(), filePath, fileName, size);
}

engine::Object* ObjectPoolManager::GetObject(std::string_view filePath, std::string_view fileName, engine::Vec3 position,
                                  bool pos_local, engine::Object* parent_) {
    return pools.GetObject(*GetObject(), filePath, fileName, position, pos_local, parent_);
}

void ObjectPoolManager::ReleaseObject(engine::Object* instance) { ObjectPoolManagerBase::ReleaseObject(*GetObject(), instance); }

void ObjectPoolManager::ChangeParent() { ObjectPoolManagerBase::ChangeParent(*GetObject()); }
