#pragma once
// PooledObject: the mark on a pooled template's root that lets its clones be parked again. A clone
// without it is destroyed when it is given back.

#include "platform/engine/Component.h"

class PooledObject : public engine::Component {};
