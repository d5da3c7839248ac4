/*
 * Keeps the ball pools' owner object across scenes and hands that object to `pools` or
 * ObjectPoolManagerBase with each create, take, release or reparent request. Deleting a pool also
 * passes along a list of names to spare.
 */
#include "board/ObjectPoolManager_Ball.h"

void ObjectPoolManager_Ball::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

bool ObjectPoolManager_Ball::CreatePool(std::string_view filePath, std::string_view fileName, int size) {
    return pools.CreatePool(*GetObject(), filePath, fileName, size);
}

engine::Object* ObjectPoolManager_Ball::GetObject(std::string_view filePath, std::string_view fileName, engine::Vec3 position,
                                  bool pos_local, engine::Object* parent_) {
    return pools.GetObject(*GetObject(), filePath, fileName, position, pos_local, parent_);
}

void ObjectPoolManager_Ball::ReleaseObject(engine::Object* instance) { ObjectPoolManagerBase::ReleaseObject(*GetObject(), instance); }

void ObjectPoolManager_Ball::ChangeParent() { ObjectPoolManagerBase::ChangeParent(*GetObject()); }

void ObjectPoolManager_Ball::DeleteObject(std::string_view filePath, std::string_view fileName) {
    // The launcher balls' names as the game has always spared them.
    static const std::vector<std::string_view> spared{"ball_firstdown (Instance)", "ball_refelct (Instance)",
                                                      "ball_waiting (Instance)"};
    pools.DeletePool(filePath, fileName, spared);
}
