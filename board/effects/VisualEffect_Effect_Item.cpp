/*
 * Dresses the brick-hit score effect for one broken brick: two particle systems, which the caller
 * switches on by number, and up to three digit sprites. OnCreate looks the children up once per
 * clone, and the setters reach the systems through System, which answers null for an unknown
 * number or an absent child, so such calls do nothing. Clones are reused, so what one use switched
 * or moved stays until the next use sets it again.
 */
#include "board/effects/VisualEffect_Effect_Item.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "board/pools/ObjectPoolManager_Effect_Item.h"
#include "board/effects/EffectTimer.h"
#include "platform/engine/Object.h"

namespace {

engine::Color Rgb(int red, int green, int blue) {
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f,
            1.0f};
}

// Hit colour by the broken brick's colour tier 1..8.
constexpr std::array<std::array<int, 3>, 8> kTierColors{{{255, 198, 52},
                                                         {157, 255, 52},
                                                         {61, 200, 40},
                                                         {27, 212, 226},
                                                         {49, 110, 255},
                                                         {167, 52, 255},
                                                         {214, 15, 186},
                                                         {250, 39, 71}}};

// With `turns` false only the position is applied and both rotations are ignored.
struct ShapePlacement {
    float x;
    float y;
    bool turns;
    float startRotation;  // radians
    float shapeRotation;  // degrees about z
};

// By brick shape 0..4: a triangle's hit comes out of its diagonal.
constexpr std::array<ShapePlacement, 5> kShapePlacements{{{0.0f, 0.0f, false, 0.0f, 0.0f},
                                                          {-5.0f, -5.0f, true, 0.0f, -90.0f},
                                                          {-10.0f, 10.0f, true, engine::kPi / 2.0f, 180.0f},
                                                          {10.0f, 10.0f, true, engine::kPi, 90.0f},
                                                          {5.0f, -5.0f, true, -engine::kPi / 2.0f, 0.0f}}};

void ShowDigit(ui::Sprite* sprite, int digit) {
    if (sprite == nullptr) return;
    // Written in place: the name is too long for a short string, and every destroyed brick shows two.
    char name[32];
    // The 15-character prefix and even the longest int fit in 32 bytes, so the returned length is
    // the true one; a negative error result becomes an empty name instead of a huge size.
    const int length =
        std::snprintf(name, sizeof name, "%s%d", VisualEffect_Effect_Item::DIGIT_SPRITE_PREFIX, digit);
    sprite->SetSpriteName(std::string_view(name, static_cast<std::size_t>(std::max(length, 0))));
}

void PlaceAtX(ui::Sprite* sprite, float x) {
    if (sprite == nullptr) return;
    engine::Vec3 at = sprite->LocalPosition();
    at.x = x;
    sprite->SetLocalPosition(at);
}

// An absent child gives an empty reference, which the methods below test before use.
template <typename T>
engine::Ref<T> ComponentAt(const engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? engine::Ref<T>(found->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

void VisualEffect_Effect_Item::OnCreate() {
    VisualEffect::OnCreate();
    // Other templates keep the five references empty, so the setters and ChangeScoreImage have
    // nothing to act on.
    if (EffectTimer::TemplateNameOf(*this) != "rovivo_hit_02") return;
    const engine::Object& root = *GetObject();
    m_rovivo_hit_02_1 = ComponentAt<particles::ParticleSystem>(root, "rovivo_clear_0");
    m_rovivo_hit_02_2 = ComponentAt<particles::ParticleSystem>(root, "rovivo_clear_1");
    m_rovivo_hit_02_score_1 = ComponentAt<ui::Sprite>(root, "Label_score/img_1");
    m_rovivo_hit_02_score_2 = ComponentAt<ui::Sprite>(root, "Label_score/img_2");
    m_rovivo_hit_02_score_3 = ComponentAt<ui::Sprite>(root, "Label_score/img_3");
}

void VisualEffect_Effect_Item::Destroy() { ObjectPoolManager_Effect_Item::Instance()->ReleaseObject(GetObject()); }

particles::ParticleSystem* VisualEffect_Effect_Item::System(int v) const {
    if (v == 1) return m_rovivo_hit_02_1.Get();
    if (v == 2) return m_rovivo_hit_02_2.Get();
    return nullptr;
}

void VisualEffect_Effect_Item::Set_rovivo_hit_02_OnOff(int v) {
    // Switching one system on does not switch the other off, so a reused clone needs this call
    // first.
    if (v == 3) {
        if (auto* first = System(1)) first->GetObject()->SetActive(false);
        if (auto* second = System(2)) second->GetObject()->SetActive(false);
        return;
    }
    if (auto* system = System(v)) system->GetObject()->SetActive(true);
}

void VisualEffect_Effect_Item::Set_rovivo_hit_02_Scale(int v, float fY) {
    particles::ParticleSystem* system = System(v);
    if (system == nullptr) return;
    engine::Vec3 scale = system->GetObject()->LocalScale();
    scale.y = fY;
    system->GetObject()->SetLocalScale(scale);
}

void VisualEffect_Effect_Item::Set_rovivo_hit_02(int v, int tier) {
    particles::ParticleSystem* system = System(v);
    // The tier is tested before it becomes an index: tier 1 reads entry 0 and tier 8 entry 7.
    if (system == nullptr || tier < 1 || tier > 8) return;
    const auto& rgb = kTierColors[static_cast<std::size_t>(tier - 1)];
    system->main.startColor = Rgb(rgb[0], rgb[1], rgb[2]);
}

void VisualEffect_Effect_Item::Set_rovivo_hit_02_Set2(int v, int shape) {
    particles::ParticleSystem* system = System(v);
    if (system == nullptr || shape < 0 || shape > 4) return;
    const ShapePlacement& placement = kShapePlacements[static_cast<std::size_t>(shape)];
    engine::Vec3 at = system->LocalPosition();
    // Absolute values, so a reused clone does not drift; shape 2 goes to (-10, 10) with its depth
    // kept.
    system->SetLocalPosition({placement.x, placement.y, at.z});
    if (!placement.turns) return;
    // The two rotations use different units: shape 2 starts its particles at pi/2 radians and
    // turns the emitter to 180 degrees.
    system->main.startRotation = placement.startRotation;
    system->shape.rotation = {0.0f, 0.0f, placement.shapeRotation};
}

// Overwrites the start colour, so it has to come after the tier colour of Set_rovivo_hit_02.
void VisualEffect_Effect_Item::Set_rovivo_hit_02_1() {
    if (auto* first = System(1)) first->main.startColor = Rgb(254, 37, 255);
}

void VisualEffect_Effect_Item::ChangeScoreImage(int addscore) {
    ui::Sprite* first = m_rovivo_hit_02_score_1.Get();
    ui::Sprite* second = m_rovivo_hit_02_score_2.Get();
    ui::Sprite* third = m_rovivo_hit_02_score_3.Get();
    // Two digits stand around the centre: 90 shows 9 at -9 and 0 at 9.
    if (addscore <= 90) {
        if (third != nullptr) third->GetObject()->SetActive(false);
        PlaceAtX(first, -9.0f);
        PlaceAtX(second, 9.0f);
        ShowDigit(first, addscore / 10);
        ShowDigit(second, addscore % 10);
        return;
    }
    // An earlier two-digit use may have switched the third digit off. For 250 the digits are 2, 5
    // and 0; the third keeps its own x position.
    if (third != nullptr) third->GetObject()->SetActive(true);
    PlaceAtX(first, -18.0f);
    PlaceAtX(second, 0.0f);
    ShowDigit(first, addscore / 100);
    ShowDigit(second, (addscore % 100) / 10);
    ShowDigit(third, addscore % 10);
}
