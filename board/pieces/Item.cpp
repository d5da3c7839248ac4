/*
 * Runs a pooled board item from hand-out to return. OnCreate caches the child components once, and
 * Initialize then resets them and the state flags for each use, since a clone comes back carrying
 * whatever its last use left. The removal methods either give the clone back at once or set a flag
 * that OnFrame watches, and these paths meet in Destroy and ReleaseToPool. The `released` flag
 * spans that cycle, so a second removal cannot return the same clone twice.
 */
#include "board/pieces/Item.h"

#include <array>
#include <string_view>

#include "board/effects/EffectPlaySound.h"
#include "board/pools/ObjectPoolManager.h"
#include "board/BoardFamily.h"
#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"

namespace {

constexpr float kBodyScale11 = 0.8108f;
constexpr float kPickUpVolume = 0.5f;
// At most one line-item sound in this window.
constexpr float kLineSoundWindow = 0.15f;

// Null when the child is missing or carries no animation; PlayFirstFreeEffect skips such entries
// and Deactivate ignores them.
engine::Animation* AnimationAt(const engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<engine::Animation>() : nullptr;
}

// Plays one of three strike effects; true when all three are busy and none was started.
bool PlayFirstFreeEffect(const std::array<engine::Animation*, 3>& effects, std::string_view clip) {
    // An effect is free when its object is inactive or its clip has ended. A second strike while
    // the first effect still runs takes the second one, and a fourth during three running effects
    // gets true. An item with no effects in this direction also falls through to true.
    for (engine::Animation* effect : effects) {
        if (effect == nullptr) continue;
        engine::Object& object = *effect->GetObject();
        if (!object.ActiveInHierarchy()) {
            object.SetActive(true);
        } else if (effect->IsPlaying(clip)) {
            continue;
        }
        effect->Play(clip, 0.0f, 1.0f);
        return false;
    }
    return true;
}

void Deactivate(const engine::Ref<engine::Animation>& effect) {
    if (effect) effect->GetObject()->SetActive(false);
}

}  // namespace

void Item::OnCreate() {
    engine::Object& self = Transform();
    if (engine::Object* body = self.Find("Item_Ball")) {
        _animator = body->GetComponent<engine::Animation>();
        itemSprite = body->GetComponent<ui::Sprite>();
    }
    _appearani = self.GetComponent<engine::Animation>();

    // The template is told by the clone's name.
    const std::string& name = self.name;
    // The cross item matches both tests, so it gets all six effects; a single-direction item
    // leaves the other three references empty.
    const bool horizontal = name == "Item_HorizontalDamage(Clone)" || name == "Item_HoriVerticalDamage(Clone)";
    const bool vertical = name == "Item_VerticalDamage(Clone)" || name == "Item_HoriVerticalDamage(Clone)";
    if (name == "Item_Ball(Clone)") {
        if (engine::Object* body = self.Find("Item_Ball")) m_plusballsound = body->GetComponent<EffectPlaySound>();
    }
    if (horizontal) {
        effect_ItemX_animation = AnimationAt(self, "Item_X");
        effect_ItemX_animation_1 = AnimationAt(self, "Item_X_1");
        effect_ItemX_animation_2 = AnimationAt(self, "Item_X_2");
    }
    if (vertical) {
        effect_ItemY_animation = AnimationAt(self, "Item_Y");
        effect_ItemY_animation_1 = AnimationAt(self, "Item_Y_1");
        effect_ItemY_animation_2 = AnimationAt(self, "Item_Y_2");
    }
}

// The kind has to be stored first because IsBallKind reads it below. Clearing `released` is what
// lets ReleaseToPool work again for this use.
void Item::Initialize(ItemType type, bool active) {
    itemType = type;
    _aniplay = false;
    _aniplay_itemdestroy = false;
    _aniplay_waitoneframe = false;
    _anitime = 0.0f;
    released = false;

    // A clip left running by the clone's last use would pose this one.
    if (_appearani) _appearani->Stop();
    if (_animator) _animator->Stop();
    if (itemSprite) itemSprite->SetAlpha(1.0f);
    if (_animator) {
        engine::Object& body = *_animator->GetObject();
        // Stopping a clip does not undo the pose it reached, so the body's position and scale are
        // put back by hand.
        body.SetLocalPosition(engine::Vec3::Zero());
        body.SetLocalScale(engine::Vec3::One());
        if (IsBallKind() && m_plusballsound) {
            m_plusballsound->SetEnabled(false);
            m_plusballsound->volume = 0.0f;
        }
    }
    // Must follow the reset to full alpha above. An item created inactive is therefore still
    // almost invisible when its object is switched on later.
    if (!active && itemSprite) itemSprite->SetAlpha(kHiddenAlpha);
    Transform().SetActive(active);

    // Switched off so that PlayFirstFreeEffect finds every effect free on the first strike.
    for (const auto* effect : {&effect_ItemX_animation, &effect_ItemX_animation_1, &effect_ItemX_animation_2,
                               &effect_ItemY_animation, &effect_ItemY_animation_1, &effect_ItemY_animation_2}) {
        Deactivate(*effect);
    }

    const float scale = BoardFamily::InPlay().IsEleven() ? kBodyScale11 : 1.0f;
    // Set on the root, so the body and the strike effects shrink together; the body's own scale
    // stays at one.
    Transform().SetLocalScale({scale, scale, scale});
}

bool Item::PlayAni() {
    if (_aniplay) return false;
    _aniplay = true;
    if (IsBallKind() && m_plusballsound) {
        m_plusballsound->volume = SoundManager::Instance()->IsEffectOn() ? kPickUpVolume : 0.0f;
        // Enabling the sound is what plays it: the pick-up is heard now, at that volume.
        m_plusballsound->SetEnabled(true);
    }
    if (_animator) _animator->Play("Item_Ball");
    return true;
}

// OnFrame still counts the picked lifetime from here and removes the item, and a later PlayAni
// returns false.
void Item::ChangeAniPlay() { _aniplay = true; }

bool Item::CheckPlayEffect_X() {
    return PlayFirstFreeEffect({effect_ItemX_animation.Get(), effect_ItemX_animation_1.Get(),
                                effect_ItemX_animation_2.Get()},
                               "Item_X");
}

bool Item::CheckPlayEffect_Y() {
    return PlayFirstFreeEffect({effect_ItemY_animation.Get(), effect_ItemY_animation_1.Get(),
                                effect_ItemY_animation_2.Get()},
                               "Item_Y");
}

void Item::PlayEffect() {
    SoundManager::Instance()->PlayEffect_ver2(SoundManager::EffectType::sound_Item_xy, kLineSoundWindow);
}

void Item::StartAppearAni() {
    if (_appearani) _appearani->Play("itemappear2", 0.0f, 1.0f);
}

void Item::StartAppearAni_Back() {
    // Starts at the clip's end and runs down to 0. OnFrame compares the falling time with
    // kAppearBackEndTime, so a start at 0 would end the removal at once.
    if (_appearani) _appearani->Play("itemappear2", _appearani->ClipLength("itemappear2"), -1.0f);
}

void Item::DisAppear() {
    // Only the body's picture fades; the object stays active and keeps its kind, so the item
    // remains on the board.
    if (itemSprite) itemSprite->SetAlpha(kHiddenAlpha);
}

void Item::StartTurnani() {
    if (_animator) _animator->Play("appear_item_ball");
}

void Item::SilenceUnlessPicked() {
    if (!IsBallKind() || !_animator || _aniplay || !m_plusballsound) return;
    m_plusballsound->SetEnabled(false);
    m_plusballsound->volume = 0.0f;
}

void Item::Destroy() {
    // Has to come before the kind is cleared: SilenceUnlessPicked does nothing once IsBallKind is
    // false.
    SilenceUnlessPicked();
    itemType = ItemType::None;
    ReleaseToPool();
}

void Item::Destroy2() {
    // Drops the picked state first, so Destroy also cuts off a pick-up sound that is still
    // running.
    _aniplay = false;
    Destroy();
}

void Item::DesTroyAniStart() {
    if (released) return;  // a late call for an item that already went back
    SilenceUnlessPicked();
    // The kind goes at once, so GetItemType reports None while the clip is still running backward.
    itemType = ItemType::None;
    StartAppearAni_Back();
    _aniplay_itemdestroy = true;
}

void Item::DesTroyAniOneFrame() {
    if (released) return;
    itemType = ItemType::None;
    _aniplay_waitoneframe = true;
    _anitime = 0.0f;
}

void Item::ReleaseToPool() {
    // Every pending removal ends with this one.
    _aniplay_itemdestroy = false;
    _aniplay_waitoneframe = false;
    if (released) return;
    // Marked before the hand-over, so the flag is already set whatever the pool does with the
    // clone.
    released = true;
    ObjectPoolManager::Instance()->ReleaseObject(GetObject());
}

void Item::OnFrame() {
    const float deltaTime = engine::Time::DeltaTime();
    if (_aniplay) {
        _anitime += deltaTime;
        // With frames of 0.2 s the sum reads 0.2, 0.4, 0.6, so the third frame removes the item.
        if (_anitime > kPickedLifetime) {
            // Cleared before Destroy so that the sound is switched off rather than spared as a
            // running pick-up.
            _aniplay = false;
            Destroy();
            // Each removal leaves the method, so the later checks do not touch a clone that is
            // already back in its pool.
            return;
        }
    }
    if (_aniplay_itemdestroy) {
        // Without its appear clip the item has nothing to wait for.
        if (!_appearani || _appearani->CurrentClip() != "itemappear2" || _appearani->Time() <= kAppearBackEndTime) {
            _aniplay_itemdestroy = false;
            Destroy();
            return;
        }
    }
    if (_aniplay_waitoneframe) {
        _anitime += deltaTime;
        // A frame with zero delta time, as when game time stands still, keeps the item waiting.
        if (_anitime > 0.0f) {
            _aniplay_waitoneframe = false;
            Destroy();
        }
    }
}
