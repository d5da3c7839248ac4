#pragma once
// VisualEffect_Effect_Item: the particle effect of the item pool; on the brick-hit score effect
// "rovivo_hit_02" it also turns, colours and places its two hit systems for the broken brick and
// shows the hit's score with three digit sprites. Goes back to ObjectPoolManager_Effect_Item.
//
// The brick score drives it in this order: Set_rovivo_hit_02_OnOff(3); then for a triangle
// (shape 1..4) system 2 on, its y scale, its colour by tier and its placement by shape; for any
// other brick system 1 on, its y scale, its colour by tier, placement 0 and Set_rovivo_hit_02_1()
// for a bomb; finally ChangeScoreImage(score).

#include "board/effects/VisualEffect.h"
#include "platform/ui/Sprite.h"

class VisualEffect_Effect_Item : public VisualEffect {
public:
    static constexpr const char* DIGIT_SPRITE_PREFIX = "saga_stage_num_";

    // The two hit systems ("rovivo_clear_0", "rovivo_clear_1"); their main and shape settings are
    // reached through them.
    engine::Ref<particles::ParticleSystem> m_rovivo_hit_02_1;
    engine::Ref<particles::ParticleSystem> m_rovivo_hit_02_2;
    // "Label_score/img_1" .. "img_3".
    engine::Ref<ui::Sprite> m_rovivo_hit_02_score_1;
    engine::Ref<ui::Sprite> m_rovivo_hit_02_score_2;
    engine::Ref<ui::Sprite> m_rovivo_hit_02_score_3;

    void OnCreate() override;
    void Destroy() override;

    // 3 switches both systems off; 1 or 2 switches that one on; any other value does nothing.
    void Set_rovivo_hit_02_OnOff(int v);
    // Local y scale of system v (x and z kept).
    void Set_rovivo_hit_02_Scale(int v, float fY);
    // Start colour of system v by the brick's colour tier 1..8; other tiers leave it.
    void Set_rovivo_hit_02(int v, int tier);
    // Placement of system v for the brick's shape 0..4; other shapes do nothing.
    void Set_rovivo_hit_02_Set2(int v, int shape);
    // The bomb colour of system 1.
    void Set_rovivo_hit_02_1();
    // Two digits up to 90, three above.
    void ChangeScoreImage(int addscore);

private:
    particles::ParticleSystem* System(int v) const;
};
