#pragma once
// Item: one item on the board (an extra ball, a spread, or a horizontal, vertical or cross line
// strike), a component on a pooled clone of an item template. The ball flight decides what a
// touched item does; the item plays its pick-up clip, its line-strike effects and its sound, and
// removes itself: 0.5 s after a pick-up, when its backward appear clip has run down, or on the
// next frame with game time.

#include "board/pieces/ItemType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animation;
}
namespace ui {
class Sprite;
}
class EffectPlaySound;

class Item : public engine::Component {
public:
    static constexpr float kHiddenAlpha = 3.0f / 255.0f;
    // Seconds from the pick-up to the removal.
    static constexpr float kPickedLifetime = 0.5f;
    // The backward appear clip removes the item once its time is at most this.
    static constexpr float kAppearBackEndTime = 0.05f;

    // Fields, in the order the game's design gives them.
    ItemType itemType = ItemType::None;
    engine::Ref<engine::Animation> _animator;
    bool _aniplay = false;
    float _anitime = 0.0f;
    bool _aniplay_itemdestroy = false;
    bool _aniplay_waitoneframe = false;
    engine::Ref<engine::Animation> _appearani;
    engine::Ref<ui::Sprite> itemSprite;
    engine::Ref<EffectPlaySound> m_plusballsound;
    engine::Ref<engine::Animation> effect_ItemX_animation;
    engine::Ref<engine::Animation> effect_ItemX_animation_1;
    engine::Ref<engine::Animation> effect_ItemX_animation_2;
    engine::Ref<engine::Animation> effect_ItemY_animation;
    engine::Ref<engine::Animation> effect_ItemY_animation_1;
    engine::Ref<engine::Animation> effect_ItemY_animation_2;

    // Finds the body "Item_Ball" and, by the clone's name, the strike effects or the pick-up sound.
    void OnCreate() override;
    // By the unit factory after the clone is placed.
    void Initialize(ItemType type, bool active);

    // The pick-up: true the first time, false when already picked.
    bool PlayAni();
    // Marks the item picked without playing the clip.
    void ChangeAniPlay();
    // One strike effect of that direction; true when all three are busy and none was started.
    bool CheckPlayEffect_X();
    bool CheckPlayEffect_Y();
    // The line-strike sound.
    void PlayEffect();

    void StartAppearAni();
    void StartAppearAni_Back();
    void DisAppear();
    void StartTurnani();

    // The four removals. Whichever fires first gives the clone back; the others then never fire.
    void Destroy();
    void Destroy2();
    void DesTroyAniStart();
    void DesTroyAniOneFrame();

    ItemType GetItemType() const { return itemType; }
    bool isAniPlay() const { return _aniplay; }

    void OnFrame() override;

private:
    bool IsBallKind() const { return itemType == ItemType::Ball; }
    // Switches the extra-ball item's pick-up sound off, unless the pick-up is still running.
    void SilenceUnlessPicked();
    void ReleaseToPool();

    // Set when the clone went back to its pool; the next Initialize clears it. Keeps a late
    // removal (a second flag, a stale caller) from releasing a clone that is already parked.
    bool released = false;
};
