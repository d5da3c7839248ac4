#pragma once
// ObjectPoolManager_Effect_Item: the pool of the line and bomb blasts and the brick-hit score effect. An empty
// pool logs the pool warning and yields none.

#include "board/pools/PoolManager.h"

class ObjectPoolManager_Effect_Item
    : public PoolManager<ObjectPoolManager_Effect_Item, ObjectPoolManagerBase::Shortage::Warn> {};
