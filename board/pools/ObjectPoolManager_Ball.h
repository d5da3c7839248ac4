#pragma once
// ObjectPoolManager_Ball: the pool of the fired balls and the three launcher balls. An empty pool logs the pool
// warning and yields none; DeleteObject drops the pool of one ball template (the player changed the ball).

#include "board/pools/PoolManager.h"

class ObjectPoolManager_Ball : public PoolManager<ObjectPoolManager_Ball, ObjectPoolManagerBase::Shortage::Warn> {
public:
    // Destroys every clone of the key that still exists, in use or not (except the launcher balls'
    // "(Instance)" names), and forgets the key; a key without a pool does nothing.
    void DeleteObject(std::string_view filePath, std::string_view fileName);
};
