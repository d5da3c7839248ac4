#pragma once
// NonVisualEffect_Effect_Item: the animation effect of the item pool (the line blasts "Block_X",
// "Block_Y" and the bomb blast "Bomb"), measured by its clip of the same name and given back to
// ObjectPoolManager_Effect_Item.

#include "board/effects/NonVisualEffect.h"

class NonVisualEffect_Effect_Item : public NonVisualEffect {
protected:
    float MeasuredDuration(const std::string& templateName) const override;
    void ReleaseToPool() override;
};
