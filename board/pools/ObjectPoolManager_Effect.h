#pragma once
// ObjectPoolManager_Effect: the growing effect pool: a key without a pool gets 20 clones at its first request
// and an empty pool 20 more, so that it never refuses a template that exists (and logs no warning).

#include "board/pools/PoolManager.h"

class ObjectPoolManager_Effect
    : public PoolManager<ObjectPoolManager_Effect, ObjectPoolManagerBase::Shortage::Grow> {};
