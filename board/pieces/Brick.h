#pragma once
// Brick: one brick on the board, a component on a pooled clone of a brick template. It knows its
// kind, its hit points, the map line it was made for, its colour tier and, for the turn-change
// kinds, whether it is open. It takes strikes from balls, boosters and blasts and reports its
// destruction through the two callbacks the board builder hands it at creation (score and blast).
//
// Strike values: the balls' attack points; 9999 for row and column blasts, the line destroy and
// the game-over strikes (the only value that also breaks a closed turn-change brick); 999 for the
// surround blast; thunder passes `_percent` and takes ceil(0.4 x hit points).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/stages/BrickType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "board/pools/PooledRef.h"

namespace engine {
class Animation;
class Object;
}  // namespace engine
namespace ui {
class Label;
class Sprite;
}  // namespace ui
namespace particles {
class ParticleSystem;
}
namespace physics2d {
class PolygonCollider2D;
}
class VisualEffect;

class Brick : public engine::Component {
public:
    using Callback = std::function<void(Brick*)>;

    // Alpha of a piece that is on the board but not yet shown (3/255).
    static constexpr float kHiddenAlpha = 3.0f / 255.0f;
    // Flap heights of the turn-change overlay.
    static constexpr float kFlapOpenScaleY = 0.3f;
    static constexpr float kFlapClosedScaleY = 1.03f;
    static constexpr int kLineStrike = 9999;
    static constexpr int kSurroundStrike = 999;

    // Fields, in the order the game's design gives them.
    int maxHP = 0;
    int remainHP = 0;
    BrickType brickType = BrickType::None;
    engine::Ref<ui::Label> hpText;
    engine::Ref<ui::Sprite> rovivOprite;
    int bricksprite_num = 0;
    engine::Ref<engine::Object> rovivOprite_option;
    engine::Ref<engine::Object> m_scaleobj;
    bool isDestroying = false;
    Callback onScore;
    Callback onDestroyRange;
    engine::Ref<physics2d::PolygonCollider2D> _collider;
    engine::Ref<engine::Animation> _animaton_BrickTurnChange;
    std::vector<std::string> animArray_BrickTurnChange;
    engine::Ref<engine::Object> BrickTurnChange_part1;
    engine::Ref<engine::Object> BrickTurnChange_part2;
    engine::Ref<engine::Animation> _appearani;
    int BLOCK_1 = 0;
    int BLOCK_2 = 0;
    int BLOCK_3 = 0;
    int BLOCK_4 = 0;
    int BLOCK_5 = 0;
    int BLOCK_6 = 0;
    int BLOCK_7 = 0;
    int BLOCK_8 = 0;
    bool changemode = false;
    std::int16_t currentline = 0;
    int m_bricktype_byname = 0;
    // Handles for one use of each effect: one that went back to its pool, or out again for another
    // piece, is never given back through this list.
    std::vector<PooledRef<VisualEffect>> m_thisturn_useeffect;
    engine::Ref<particles::ParticleSystem> m_brick_hit;

    Brick();
    ~Brick() override;

    // Looks up the clone's children ("GameObject", "GameObject/Sprite_Body", ...), each when present.
    void OnCreate() override;

    // Once per use, by the unit factory right after the clone is taken and placed. `width` and
    // `height` are ignored.
    void Initialize(int defaultHP, int brickType, Callback onRovivOcore, Callback onBrickDestroyRange, float width,
                    float height, std::int16_t line, float changep_scale, bool reverse_onoff, bool startani_onoff,
                    bool active);

    // One hit; true when it counted. `balltype` and `ballcolor` are passed nowhere.
    bool Damage(int attackPoint, bool _percent, int balltype, int ballcolor);
    bool IsDead() const { return remainHP <= 0 || isDestroying; }
    int GetHP() const { return remainHP; }
    // Removal after a killing hit: the blast of a bomb, the sound, back to the pool.
    void Destroy(int balltype, int ballcolor);
    // Silent removal (board release, turn cancel): no blast, sound or score.
    void Destroy2();
    // Gives back the effects started on this brick in this turn.
    void ReleaseObj_Effect();

    // The label; with `isinit` false the colour tier also follows the hit points one step.
    void UpdateUI(bool isinit);
    void StartAppearAni();
    void DisAppear();

    // The hit effect, called in this order after a hit that did not kill.
    bool PlayDamageEffect_Ison();
    void Set_brick_hit();
    void Play_brick_hit();

    // Shape code from the clone's name: 0 square, 1..4 the four right triangles.
    void CheckBrickType_Byname();
    int GetBricktype_ByName() const { return m_bricktype_byname; }

    // Colour tiers. Style of the body sprite by kind: 1 plain, 2 triangle, 3 fixed, 4 fixed
    // triangle, 0 bomb (tier kept, sprite unchanged), -1 no tier at all.
    static int SpriteStyle(BrickType kind);
    // Tier 1..8 of a hit-point value against this brick's thresholds.
    int TierOf(int hp) const;
    void ChangeBlock(int newblock1, int newblock2, int newblock3, int newblock4, int newblock5, int newblock6,
                     int newblock7, int newblock8, bool valuechange, int _bricksprite_num, bool imgchange);
    void BlockHitColorChange();
    void ChangeBlockImg(int new_bricksprite_num, int blocktype, bool imgchange);
    void ResetBlockHp();

    // Turn-change kinds (10, 21, 22, 23); every other kind ignores these.
    void ChangeBlock(bool turnmode);
    void TurnChange(bool together_ani);
    void TurnChange_Change_ContinueStageStart();
    // The per-turn clip of any kind.
    void StartTurnani();

private:
    void SetFlaps(float scaleY);
    void SetupTurnChange(bool reverse_onoff, bool startani_onoff);
    void PlayHitSound();
    void ReleaseEffects();
};
