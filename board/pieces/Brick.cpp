/*
 * Carries a brick from reuse to removal. Initialize resets a pooled clone for its new kind, and
 * the long ChangeBlock then settles thresholds and colour tier. Each counted Damage lowers the hit
 * points, refreshes the label and lets the tier step down; at 0 it goes through Destroy, which
 * blasts or sounds, gives back the effects and the clone, and then the score callback runs. For
 * turn-change kinds changemode is the state that Damage obeys, while the flaps only show it.
 */
#include "board/pieces/Brick.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "board/pieces/BrickShape.h"
#include "board/pools/ObjectPoolManager.h"
#include "board/effects/VisualEffect.h"
#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "platform/colliders/PolygonCollider2D.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace {

// The body and the hit particles are drawn smaller on the 11-column board's smaller cells.
constexpr float kBodyScale11 = 0.8108f;
constexpr float kHitParticleSize11 = 0.045f;
constexpr float kHitParticleSize9 = 0.055f;
// Thunder takes this share of the hit points left, rounded up.
constexpr float kPercentStrike = 0.4f;
// At most one brick hit sound in this window.
constexpr float kHitSoundWindow = 0.07f;

bool ElevenColumns() { return BoardFamily::InPlay().IsEleven(); }

// Hit particle colour of each colour tier 1..8, out of 255.
engine::Color HitColorOfTier(int tier) {
    static constexpr std::array<std::array<int, 3>, 8> kColors{{
        {190, 150, 0},
        {110, 190, 0},
        {20, 190, 0},
        {0, 190, 190},
        {0, 110, 190},
        {120, 0, 220},
        {210, 0, 220},
        {220, 0, 10},
    }};
    // The tier is not checked here; Set_brick_hit lets only 1..8 through, and tier 0 would index
    // far outside the table.
    const auto& rgb = kColors[static_cast<std::size_t>(tier - 1)];
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

// Nearest whole number of a single-precision product, halves to even.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Divides as floats, because the integer quotient 1 / 3 would be 0.
float Fraction(int numerator, int denominator) {
    return static_cast<float>(numerator) / static_cast<float>(denominator);
}

}  // namespace

Brick::Brick() = default;
Brick::~Brick() = default;

// Runs once per clone. A missing child leaves its reference empty, and the later methods test for
// that instead of assuming the full template.
void Brick::OnCreate() {
    engine::Object& self = Transform();
    m_scaleobj = self.Find("GameObject");
    if (engine::Object* body = self.Find("GameObject/Sprite_Body")) rovivOprite = body->GetComponent<ui::Sprite>();
    if (engine::Object* text = self.Find("GameObject/Sprite_Body/TextMesh")) hpText = text->GetComponent<ui::Label>();
    if (engine::Object* overlay = self.Find("GameObject/Sprite_Body/Sprite_Body_D")) {
        rovivOprite_option = overlay;
        if (auto* animation = overlay->GetComponent<engine::Animation>()) {
            _animaton_BrickTurnChange = animation;
            animArray_BrickTurnChange = animation->ClipNames();
        }
        BrickTurnChange_part1 = overlay->Find("Sprite_Body_D1");
        BrickTurnChange_part2 = overlay->Find("Sprite_Body_D2");
    }
    if (engine::Object* hit = self.Find("GameObject/brick_hit")) {
        m_brick_hit = hit->GetComponent<particles::ParticleSystem>();
    }
    _appearani = self.GetComponent<engine::Animation>();
    _collider = self.GetComponent<physics2d::PolygonCollider2D>();
}

void Brick::Initialize(int defaultHP, int brickTypeValue, Callback onRovivOcore, Callback onBrickDestroyRange,
                       float /*width*/, float /*height*/, std::int16_t line, float changep_scale, bool reverse_onoff,
                       bool startani_onoff, bool active) {
    const auto kind = static_cast<BrickType>(brickTypeValue);
    // A reused clone must not carry the hit points of its last use into an unbreakable kind.
    maxHP = IsIndestructible(kind) ? 0 : defaultHP;

    const bool eleven = ElevenColumns();
    const float bodyScale = eleven ? kBodyScale11 : 1.0f;
    if (m_scaleobj) m_scaleobj->SetLocalScale({bodyScale, bodyScale, bodyScale});
    if (m_brick_hit) m_brick_hit->main.startSize = eleven ? kHitParticleSize11 : kHitParticleSize9;

    // The outline depends on both the kind and the board in play, so a reused clone's collider is
    // written anew.
    if (_collider) _collider->SetPoints(brick_shape::OutlineOf(kind, BoardFamily::InPlay()).Corners());

    if (rovivOprite) {
        rovivOprite->SetLocalPosition(engine::Vec3::Zero());
        rovivOprite->GetObject()->SetLocalScale(engine::Vec3::One());
        rovivOprite->SetColor(engine::Color::White());
    }
    if (hpText) hpText->GetObject()->SetLocalScale(engine::Vec3::One());

    // 0 means no tier yet: Set_brick_hit ignores it until ChangeBlock or ChangeBlockImg sets one.
    bricksprite_num = 0;
    brickType = kind;
    // An unbreakable kind ends up with 0 hit points, so IsDead is true from the start, Damage
    // refuses every strike and the label stays empty.
    remainHP = maxHP;
    isDestroying = false;
    onScore = std::move(onRovivOcore);
    onDestroyRange = std::move(onBrickDestroyRange);
    currentline = line;

    if (IsTurnChange(kind)) SetupTurnChange(reverse_onoff, startani_onoff);

    // Label only: the thresholds may still be those of the clone's last use, so no tier is derived
    // from them here.
    UpdateUI(true);

    if (_appearani) {
        // A clip left running by the clone's last use would pose this one.
        _appearani->Stop();
        _appearani->SetEnabled(false);
        _appearani->SetEnabled(true);
    }

    CheckBrickType_Byname();

    // Comes after SetColor, which writes alpha as well and would undo the hidden look.
    const float alpha = active ? 1.0f : kHiddenAlpha;
    if (hpText) hpText->SetAlpha(alpha);
    if (rovivOprite) rovivOprite->SetAlpha(alpha);

    if (m_brick_hit) {
        engine::Object& particleObject = *m_brick_hit->GetObject();
        const engine::Vec3 scale = particleObject.LocalScale();
        // The factor is assigned, not multiplied, so it does not build up over reuses; y keeps its
        // present scale.
        particleObject.SetLocalScale({changep_scale, scale.y, changep_scale});
        m_brick_hit->emission.enabled = false;
    }

    // SetupTurnChange leaves the object active, so the requested state has to be set last.
    Transform().SetActive(active);
}

void Brick::SetupTurnChange(bool reverse_onoff, bool startani_onoff) {
    if (rovivOprite_option) rovivOprite_option->SetActive(true);
    const bool startsOpen = brickType == BrickType::TurnChange || brickType == BrickType::TurnChange_NM;
    // `reverse_onoff` flips the kind's own state: TurnChange starts open, with the flag closed;
    // TurnChange_Close starts closed, with the flag open.
    changemode = startsOpen ? !reverse_onoff : reverse_onoff;
    if (startani_onoff) ChangeBlock(true);

    Transform().SetActive(false);
    Transform().SetActive(true);
    if (_animaton_BrickTurnChange) {
        _animaton_BrickTurnChange->SetEnabled(false);
        _animaton_BrickTurnChange->SetEnabled(true);
    }

    // With the start clip, the flaps start from the kind's own look and the clip moves them.
    const bool lookOpen = startani_onoff ? startsOpen : changemode;
    SetFlaps(lookOpen ? kFlapOpenScaleY : kFlapClosedScaleY);
}

bool Brick::Damage(int attackPoint, bool _percent, int balltype, int ballcolor) {
    if (IsDead()) return false;
    // A closed turn-change brick lets only kLineStrike through; the test looks at attackPoint, so
    // a percent strike is stopped too unless it carries that value.
    if (attackPoint != kLineStrike && IsTurnChange(brickType) && !changemode) return false;

    int strike = attackPoint;
    // Rounding up keeps the share at 1 or more: 7 hit points lose 3 (from 2.8), and 1 loses 1
    // (from 0.4).
    if (_percent) strike = static_cast<int>(std::ceil(static_cast<float>(remainHP) * kPercentStrike));
    // Limits the strike to what is left, so 999 against 40 takes 40 and remainHP never drops below
    // 0; a negative strike cannot heal. IsDead has already ruled out an upper bound below 0.
    strike = std::clamp(strike, 0, remainHP);
    remainHP -= strike;

    UpdateUI(false);

    if (remainHP > 0) {
        PlayHitSound();
    } else {
        // The blast inside Destroy may run other callbacks; keep this brick's own score for after.
        Callback score = onScore;
        Destroy(balltype, ballcolor);
        if (score) score(this);
    }
    return true;
}

void Brick::Destroy(int /*balltype*/, int /*ballcolor*/) {
    if (isDestroying) return;
    // Set before the blast: if a second bomb's blast strikes back at this brick, IsDead or the
    // test above stops it, and the chain ends.
    isDestroying = true;
    if (IsBomb(brickType)) {
        // The blast runs now, while this brick is still on the board and already counts as dead.
        if (onDestroyRange) onDestroyRange(this);
    } else {
        PlayHitSound();
    }
    ReleaseEffects();
    ObjectPoolManager::Instance()->ReleaseObject(GetObject());
}

// Shares isDestroying with Destroy, so whichever comes first wins and the other does not give the
// clone back a second time.
void Brick::Destroy2() {
    if (isDestroying) return;
    isDestroying = true;
    ReleaseEffects();
    ObjectPoolManager::Instance()->ReleaseObject(GetObject());
}

void Brick::ReleaseObj_Effect() { ReleaseEffects(); }

void Brick::ReleaseEffects() {
    // Swap first: giving an effect back must not touch the list being walked.
    std::vector<PooledRef<VisualEffect>> effects;
    effects.swap(m_thisturn_useeffect);
    for (const PooledRef<VisualEffect>& effect : effects) {
        if (VisualEffect* live = effect.Get()) live->Destroy();
    }
}

// Damage calls this for a survivor and Destroy for a broken brick that is no bomb, so one hit asks
// for one sound at most.
void Brick::PlayHitSound() {
    SoundManager::Instance()->PlayEffect_ver2(SoundManager::EffectType::sound_brick_hit, kHitSoundWindow);
}

void Brick::UpdateUI(bool isinit) {
    if (!hpText) return;
    if (remainHP == 0) {
        hpText->SetText("");
        return;
    }
    hpText->SetText(std::to_string(remainHP));
    if (!isinit) BlockHitColorChange();
}

void Brick::StartAppearAni() {
    if (!_appearani) return;
    _appearani->Stop();
    _appearani->Play(IsTurnChange(brickType) ? "blockappear2" : "blockappear");
}

// Only alpha changes: the object is not switched off here, and hit points and collider stay as
// they are.
void Brick::DisAppear() {
    if (hpText) hpText->SetAlpha(kHiddenAlpha);
    if (rovivOprite) rovivOprite->SetAlpha(kHiddenAlpha);
}

bool Brick::PlayDamageEffect_Ison() {
    if (!_appearani || _appearani->IsPlaying("BrickDamage_2")) return false;
    return _appearani->Play("BrickDamage_2", 0.0f, 1.0f);
}

void Brick::Set_brick_hit() {
    if (IsBomb(brickType) && m_bricktype_byname == brick_shape::kSquare) return;
    if (!m_brick_hit || bricksprite_num < 1 || bricksprite_num > 8) return;
    m_brick_hit->main.startColor = HitColorOfTier(bricksprite_num);
}

void Brick::Play_brick_hit() {
    if (!m_brick_hit) return;
    // Initialize switched emission off, so it must be on before Play. Stop and Reset let a second
    // hit restart the burst.
    m_brick_hit->emission.enabled = true;
    m_brick_hit->Stop();
    m_brick_hit->Reset();
    m_brick_hit->Play();
}

void Brick::CheckBrickType_Byname() {
    // The present code goes in as the fallback, so a name without a known mark keeps the old
    // shape.
    m_bricktype_byname = brick_shape::CodeFromName(Transform().name, m_bricktype_byname);
}

// ---- Colour tiers ----

int Brick::SpriteStyle(BrickType kind) {
    switch (kind) {
        case BrickType::Normal:
        case BrickType::TurnChange:
        case BrickType::TurnChange_Close:
        case BrickType::NormalHp2:
        case BrickType::NormalBonus:
            return 1;
        case BrickType::Triangle_RB:
        case BrickType::Triangle_LB:
        case BrickType::Triangle_LT:
        case BrickType::Triangle_RT:
            return 2;
        case BrickType::NMNormal:
        case BrickType::TurnChange_NM:
        case BrickType::TurnChange_NM_Close:
            return 3;
        case BrickType::NMTriangle_RB:
        case BrickType::NMTriangle_LB:
        case BrickType::NMTriangle_LT:
        case BrickType::NMTriangle_RT:
            return 4;
        case BrickType::HorizontalBomb:
        case BrickType::VerticalBomb:
        case BrickType::SurroundBomb:
        case BrickType::HoriVerticalBomb:
            return 0;
        // Kinds not listed have no tier sprites, so hits leave their tier alone.
        default:
            return -1;
    }
}

int Brick::TierOf(int hp) const {
    // BLOCK_8 is kept but never compared: everything from BLOCK_7 up is the top tier.
    const std::array<int, 7> thresholds{BLOCK_1, BLOCK_2, BLOCK_3, BLOCK_4, BLOCK_5, BLOCK_6, BLOCK_7};
    // The first threshold above the value wins: with BLOCK_1 = 10 and BLOCK_2 = 20, 9 is tier 1
    // and 10 is tier 2. This needs the thresholds in rising order.
    for (std::size_t index = 0; index < thresholds.size(); ++index) {
        if (hp < thresholds[index]) return static_cast<int>(index) + 1;
    }
    return 8;
}

void Brick::ChangeBlockImg(int new_bricksprite_num, int blocktype, bool imgchange) {
    if (new_bricksprite_num < 1 || new_bricksprite_num > 8) return;
    // Style 0 or `imgchange` false skips the sprite, but the tier is still recorded below. Tier 3
    // of style 4 becomes "brick_lock_3_1".
    if (imgchange && blocktype >= 1 && blocktype <= 4 && rovivOprite) {
        const std::string tier = std::to_string(new_bricksprite_num);
        switch (blocktype) {
            case 1: rovivOprite->SetSpriteName("brick_" + tier); break;
            case 2: rovivOprite->SetSpriteName("brick_" + tier + "_1"); break;
            case 3: rovivOprite->SetSpriteName("brick_lock_" + tier); break;
            default: rovivOprite->SetSpriteName("brick_lock_" + tier + "_1"); break;
        }
    }
    bricksprite_num = new_bricksprite_num;
}

// A tier 6 brick cut down to hit points of tier 2 shows tier 5 now and tier 4 after the next hit.
void Brick::BlockHitColorChange() {
    const int style = SpriteStyle(brickType);
    if (style < 0) return;
    // One step down per hit at most, however far the hit points fell; never up.
    if (bricksprite_num > TierOf(remainHP)) ChangeBlockImg(bricksprite_num - 1, style, true);
}

void Brick::ChangeBlock(int newblock1, int newblock2, int newblock3, int newblock4, int newblock5, int newblock6,
                        int newblock7, int newblock8, bool valuechange, int _bricksprite_num, bool imgchange) {
    if (IsIndestructible(brickType)) return;
    if (valuechange) {
        BLOCK_1 = newblock1;
        BLOCK_2 = newblock2;
        BLOCK_3 = newblock3;
        BLOCK_4 = newblock4;
        BLOCK_5 = newblock5;
        BLOCK_6 = newblock6;
        BLOCK_7 = newblock7;
        BLOCK_8 = newblock8;
    }
    bricksprite_num = _bricksprite_num;
    const int style = SpriteStyle(brickType);
    if (style >= 0) {
        const int tier = TierOf(remainHP);
        // A given tier of 0 means choose by hit points. A given tier above the computed one moves
        // down by one: 5 against 3 gives 4. One below it is kept.
        if (bricksprite_num == 0 || bricksprite_num == tier) {
            ChangeBlockImg(tier, style, imgchange);
        } else if (bricksprite_num > tier) {
            ChangeBlockImg(bricksprite_num - 1, style, imgchange);
        }
    }
    // Comes last, because it spreads under the tier just settled and overwrites the lower
    // thresholds that TierOf used.
    if (valuechange) ResetBlockHp();
}

void Brick::ResetBlockHp() {
    // The lower thresholds are spread evenly under the current tier's upper one.
    const auto spread = [](int upper, int parts, std::initializer_list<int*> lower) {
        int step = 1;
        for (int* threshold : lower) {
            *threshold = RoundHalfEven(static_cast<float>(upper) * Fraction(step, parts));
            ++step;
        }
    };
    // At tier 4 with BLOCK_4 = 50 the lower three become 12 (from 12.5), 25 and 38 (from 37.5), so
    // the tiers left take about equal shares of hit points. Tier 1 has none below it and changes
    // nothing.
    switch (bricksprite_num) {
        case 2: spread(BLOCK_2, 2, {&BLOCK_1}); break;
        case 3: spread(BLOCK_3, 3, {&BLOCK_1, &BLOCK_2}); break;
        case 4: spread(BLOCK_4, 4, {&BLOCK_1, &BLOCK_2, &BLOCK_3}); break;
        case 5: spread(BLOCK_5, 5, {&BLOCK_1, &BLOCK_2, &BLOCK_3, &BLOCK_4}); break;
        // Tier 7 spreads under BLOCK_6 like tier 6.
        case 6:
        case 7: spread(BLOCK_6, 6, {&BLOCK_1, &BLOCK_2, &BLOCK_3, &BLOCK_4, &BLOCK_5}); break;
        case 8: spread(BLOCK_7, 7, {&BLOCK_1, &BLOCK_2, &BLOCK_3, &BLOCK_4, &BLOCK_5, &BLOCK_6}); break;
        default: break;
    }
}

// ---- Turn-change kinds ----

void Brick::ChangeBlock(bool turnmode) {
    if (!IsTurnChange(brickType) || !turnmode || !_animaton_BrickTurnChange) return;
    // Clip 0 closes, clip 1 opens.
    const std::size_t index = changemode ? 1 : 0;
    if (index >= animArray_BrickTurnChange.size()) return;
    const std::string& clip = animArray_BrickTurnChange[index];
    if (_animaton_BrickTurnChange->IsPlaying(clip)) return;
    _animaton_BrickTurnChange->Play(clip);
}

void Brick::TurnChange(bool together_ani) {
    if (!IsTurnChange(brickType)) return;
    // The state flips at once, so Damage goes by the new side while the clip may still be moving
    // the flaps.
    changemode = !changemode;
    if (together_ani) {
        ChangeBlock(true);
    } else {
        SetFlaps(changemode ? kFlapOpenScaleY : kFlapClosedScaleY);
    }
}

// Only redraws the flaps from changemode, at once and without a clip; the state itself is
// untouched.
void Brick::TurnChange_Change_ContinueStageStart() {
    if (!IsTurnChange(brickType)) return;
    SetFlaps(changemode ? kFlapOpenScaleY : kFlapClosedScaleY);
}

void Brick::StartTurnani() {
    if (!_appearani || m_bricktype_byname < 0 || m_bricktype_byname > 4) return;
    const bool oddShape = m_bricktype_byname == brick_shape::kBottomLeft || m_bricktype_byname == brick_shape::kTopRight;
    const char* clip = oddShape ? "appear_block_1_3" : "appear_block_0_2_4";
    // Queued behind a running clip so that one is not cut off.
    if (_appearani->IsPlaying()) {
        _appearani->PlayQueued(clip);
    } else {
        _appearani->Play(clip);
    }
}

void Brick::SetFlaps(float scaleY) {
    for (const engine::Ref<engine::Object>& flap : {BrickTurnChange_part1, BrickTurnChange_part2}) {
        if (flap) flap->SetLocalScale({1.0f, scaleY, 1.0f});
    }
}
