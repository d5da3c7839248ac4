/*
 * Turns the running time of a clip into the alpha and scale of bricks, items and effects. Each
 * sampler reduces the time to a progress from 0 to 1, shapes it with a curve and writes the result
 * to the object it is given, to a named child or, for the banner's backing, to the parent. Nothing
 * is remembered between calls and the values are absolute, so a clip can be sampled at any time,
 * but two clips on one object overwrite each other. A child or component that is not found is
 * skipped, so a path that no longer matches its template fails silently.
 */
#include "board/templates/PieceClips.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "board/templates/UnitTemplates.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace {

// Times outside the clip hold its first or last pose: 0.3 s into a 0.2 s clip gives 1. A length of
// zero counts as finished, which also avoids the division.
float Progress(float time, float length) { return length > 0.0f ? std::clamp(time / length, 0.0f, 1.0f) : 1.0f; }
// Fast start, soft landing.
float EaseOut(float p) { return 1.0f - (1.0f - p) * (1.0f - p); }
// 0 at both ends, 1 halfway.
float Bump(float p) { return std::sin(p * engine::kPi); }

// An empty path means the root itself. Gives null when either the child or the component is
// absent, so callers test the result.
template <typename T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = path.empty() ? &root : root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

void SetAlphaAt(engine::Object& root, std::string_view spritePath, std::string_view labelPath, float alpha) {
    if (auto* sprite = ComponentAt<ui::Sprite>(root, spritePath)) sprite->SetAlpha(alpha);
    if (auto* label = ComponentAt<ui::Label>(root, labelPath)) label->SetAlpha(alpha);
}

void SetScaleAt(engine::Object& root, std::string_view path, engine::Vec3 scale) {
    engine::Object* found = path.empty() ? &root : root.Find(path);
    if (found != nullptr) found->SetLocalScale(scale);
}

// The number hangs below the body, so scaling the body carries it along, while alpha is set on
// each of the two.
constexpr std::string_view kBrickBody = "GameObject/Sprite_Body";
constexpr std::string_view kBrickNumber = "GameObject/Sprite_Body/TextMesh";
// Samplers without a length parameter read it here. It must equal the length the clip is
// registered with, or the motion is cut short or ends early.
constexpr float kBrickAppearLength = TemplateClipLengths::BLOCK_APPEAR;
constexpr float kBrickDamageLength = TemplateClipLengths::BRICK_DAMAGE;
constexpr float kLandingLength = TemplateClipLengths::TURN_APPEAR;
constexpr float kItemAppearLength = TemplateClipLengths::ITEM_APPEAR;
constexpr float kPickUpLength = TemplateClipLengths::ITEM_PICK;

}  // namespace

namespace brick_clips {

// Halfway through, alpha is 0.5 but the size is already 0.7 + 0.3 * 0.75 = 0.925.
void Appear(engine::Object& brick, float time) {
    const float p = Progress(time, kBrickAppearLength);
    SetAlphaAt(brick, kBrickBody, kBrickNumber, p);
    const float size = 0.7f + 0.3f * EaseOut(p);
    SetScaleAt(brick, kBrickBody, {size, size, 1.0f});
}

void Damage(engine::Object& brick, float time) {
    // A hit may cut the appearing clip short, so full alpha is set here, or the brick could stay
    // half faded.
    SetAlphaAt(brick, kBrickBody, kBrickNumber, 1.0f);
    const float size = 1.0f - 0.1f * Bump(Progress(time, kBrickDamageLength));
    SetScaleAt(brick, kBrickBody, {size, size, 1.0f});
}

// The scale applies along the body's own axes. On a body turned by a quarter its x axis runs up
// the screen, so the two factors swap to keep the squash vertical: at the middle 1.06 across and
// 0.9 up.
engine::Animation::Sampler LandingSquash(bool quarterTurned) {
    return [quarterTurned](engine::Object& brick, float time) {
        const float k = Bump(Progress(time, kLandingLength));
        const float across = 1.0f + 0.06f * k;
        const float up = 1.0f - 0.1f * k;
        SetScaleAt(brick, kBrickBody, quarterTurned ? engine::Vec3{up, across, 1.0f} : engine::Vec3{across, up, 1.0f});
    };
}

}  // namespace brick_clips

namespace item_clips {

void Appear(engine::Object& item, float time) {
    const float p = Progress(time, kItemAppearLength);
    if (auto* body = ComponentAt<ui::Sprite>(item, "Item_Ball")) body->SetAlpha(p);
    const float size = 0.6f + 0.4f * EaseOut(p);
    SetScaleAt(item, "Item_Ball", {size, size, 1.0f});
}

// Ends invisible at 1.6 times the size and does not restore the body; the last sample of Appear
// brings alpha and scale back to 1.
void PickUp(engine::Object& body, float time) {
    const float p = Progress(time, kPickUpLength);
    if (auto* sprite = body.GetComponent<ui::Sprite>()) sprite->SetAlpha(1.0f - p);
    const float size = 1.0f + 0.6f * EaseOut(p);
    body.SetLocalScale({size, size, 1.0f});
}

void Landing(engine::Object& body, float time) {
    const float size = 1.0f + 0.12f * Bump(Progress(time, kLandingLength));
    body.SetLocalScale({size, size, 1.0f});
}

// Halfway through, a peak of 0.8 gives alpha 0.4 and thickness 0.6. The length of the beam is left
// alone, so it still spans the board as it thins to 0.2.
engine::Animation::Sampler StrikeBeam(bool horizontal, float length, float peakAlpha) {
    return [horizontal, length, peakAlpha](engine::Object& beam, float time) {
        const float p = Progress(time, length);
        if (auto* sprite = beam.GetComponent<ui::Sprite>()) sprite->SetAlpha(peakAlpha * (1.0f - p));
        const float thickness = 1.0f - 0.8f * p;
        beam.SetLocalScale(horizontal ? engine::Vec3{1.0f, thickness, 1.0f} : engine::Vec3{thickness, 1.0f, 1.0f});
    };
}

}  // namespace item_clips

namespace effect_clips {

engine::Animation::Sampler LineBlast(bool horizontal, float length) {
    return [horizontal, length](engine::Object& effect, float time) {
        const float p = Progress(time, length);
        // A quick swell to full width in the first fifth, then a fade as it narrows.
        const float swell = std::min(1.0f, p * 5.0f);
        // Both branches give 1 at p = 0.2, so there is no jump. At p = 0.6 the fade is 0.5 and the
        // thickness 0.3 + 0.35 = 0.65; at the end the beam is invisible at 0.3.
        const float fade = p < 0.2f ? 1.0f : 1.0f - (p - 0.2f) / 0.8f;
        const float thickness = swell * (0.3f + 0.7f * fade);
        SetScaleAt(effect, "Beam", horizontal ? engine::Vec3{1.0f, thickness, 1.0f} : engine::Vec3{thickness, 1.0f, 1.0f});
        if (auto* beam = ComponentAt<ui::Sprite>(effect, "Beam")) beam->SetAlpha(fade);
    };
}

engine::Animation::Sampler SpreadingRings(float length) {
    return [length](engine::Object& effect, float time) {
        const float p = Progress(time, length);
        const char* rings[] = {"Ring_1", "Ring_2"};
        for (int index = 0; index < 2; ++index) {
            // Each ring spreads over half the clip, the second a quarter later.
            const float own = std::clamp((p - 0.25f * static_cast<float>(index)) * 2.0f, 0.0f, 1.0f);
            const float size = 0.2f + 1.6f * EaseOut(own);
            SetScaleAt(effect, rings[index], {size, size, 1.0f});
            if (auto* ring = ComponentAt<ui::Sprite>(effect, rings[index])) {
                // A ring that has not started has own = 0, and 1 - own alone would show it at full
                // alpha. At p = 0.5 the first ring is gone and the second has size 1.4 and alpha
                // 0.5.
                ring->SetAlpha(own > 0.0f && own < 1.0f ? 1.0f - own : 0.0f);
            }
        }
    };
}

// The square root moves the peak forward: the bump is highest where sqrt(p) is 0.5, at a quarter
// of the clip, leaving three quarters to fade.
engine::Animation::Sampler FadingFlash(float length, float peakAlpha) {
    return [length, peakAlpha](engine::Object& effect, float time) {
        const float p = Progress(time, length);
        if (auto* flash = ComponentAt<ui::Sprite>(effect, "Flash")) flash->SetAlpha(peakAlpha * Bump(std::sqrt(p)));
    };
}

engine::Animation::Sampler FadingGlow(float length) {
    return [length](engine::Object& effect, float time) {
        const float p = Progress(time, length);
        if (auto* glow = effect.GetComponent<ui::Sprite>()) glow->SetAlpha(1.0f - p);
        const float size = 0.5f + EaseOut(p);
        effect.SetLocalScale({size, size, 1.0f});
    };
}

// Runs on the label's object and reaches up to its parent for the backing. With a backing alpha of
// 0.6, p = 0.9 gives shown = 0.5, so the label is at 0.5 and the backing at 0.3. Only the label's
// object is scaled; the backing keeps its size.
engine::Animation::Sampler Banner(float length, float backingAlpha) {
    return [length, backingAlpha](engine::Object& banner, float time) {
        const float p = Progress(time, length);
        // In over the first tenth, out over the last fifth.
        const float shown = std::min({1.0f, p * 10.0f, (1.0f - p) * 5.0f});
        if (auto* label = banner.GetComponent<ui::Label>()) label->SetAlpha(shown);
        const float size = 0.8f + 0.2f * EaseOut(std::min(1.0f, p * 10.0f));
        banner.SetLocalScale({size, size, 1.0f});
        if (engine::Object* backing = banner.Parent()) {
            if (auto* sprite = backing->GetComponent<ui::Sprite>()) sprite->SetAlpha(backingAlpha * shown);
        }
    };
}

}  // namespace effect_clips
