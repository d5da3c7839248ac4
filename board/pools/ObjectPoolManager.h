#pragma once
// ObjectPoolManager: the pool of the board pieces (bricks, items, picked-up balls), the effects of boosters, stage
// start, game over and brick pass, the result screen's stars and the message box panel.
// An empty pool logs "ObjectPoolManager.GetObject > CreatePool {0}/{1}" and yields none.

#include "board/pools/PoolManager.h"

class ObjectPoolManager : public PoolManager<ObjectPoolManager, ObjectPoolManagerBase::Shortage::Warn> {};
