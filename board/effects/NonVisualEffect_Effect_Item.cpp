/*
 * Adapts the animation effect to item effects: three templates last as long as the clip of their
 * own name, others keep their preset length, and release goes to the item effect pool.
 */
#include "board/effects/NonVisualEffect_Effect_Item.h"

#include "board/pools/ObjectPoolManager_Effect_Item.h"

float NonVisualEffect_Effect_Item::MeasuredDuration(const std::string& templateName) const {
    if (templateName == "Block_X" || templateName == "Block_Y" || templateName == "Bomb") {
        return ClipLength(templateName);
    }
    return maxDuration;
}

void NonVisualEffect_Effect_Item::ReleaseToPool() {
    ObjectPoolManager_Effect_Item::Instance()->ReleaseObject(GetObject());
}
