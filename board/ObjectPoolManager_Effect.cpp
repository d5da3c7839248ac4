/*
 * Keeps the effect pools' owner object across scenes and forwards requests with it: creating and
 * taking go through `pools`, releasing and reparenting through ObjectPoolManagerBase. The overload
 * of GetObject without arguments is the owner itself, not a pooled effect.
 */
#include "board/ObjectPoolManager_Effect.h"

void ObjectPoolManager_Effect::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

bool ObjectPoolManager_Effect::CreatePool(std::string_view filePath, std::string_view fileName, int size) {
    return pools.CreatePool(*GetObject(), filePath, fileName, size);
}

engine::Object* ObjectPoolManager_Effect::GetObject(std::string_view filePath, std::string_view fileName, engine::Vec3 position,
                                  bool pos_local, engine::Object* parent_) {
    return pools.GetObject(*GetObject(), filePath, fileName, position, pos_local, parent_);
}

void ObjectPoolManager_Effect::ReleaseObject(engine::Object* instance) { ObjectPoolManagerBase::ReleaseObject(*GetObject(), instance); }

void ObjectPoolManager_Effect::ChangeParent() { ObjectPoolManagerBase::ChangeParent(*GetObject()); }
