#pragma once
// One piece of a captured start row: the drop-in lifts it and lets it fall back onto its row.

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

class Cstartblockanditem {
public:
    engine::Ref<engine::Object> itemdata;  // the piece (a brick, an item or a fixed-block piece)
    float beforepos = 0.0f;                // the local y it lands on
    int blocktype = 0;                     // 1 a brick, 2 an item
    bool aniend = false;                   // it has landed
};
