// Particle systems on the canvas: one sprite per live particle where the particle is, with its
// colour, alpha, size and turn, drawn just above the widgets of its own panel and inside its clip.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "tests/platform/render/RenderFixture.h"

namespace render {
namespace {

using testing::Argb;
using testing::PixelAt;
using testing::SharedCatalogue;

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
// On the 720 x 1280 screen the UI camera shows 2 world units over 1280 pixels.
constexpr float kPixelsPerWorldUnit = 640.0f;

class ParticleDrawTest : public testing::SceneFixture {
protected:

    static engine::Object* PanelObject(engine::Object* parent, int depth) {
        engine::Object* object = engine::CreateObject("Panel", parent);
        object->AddComponent<ui::Panel>()->SetDepth(depth);
        return object;
    }
    static ui::Sprite* Square(engine::Object* parent, float size, engine::Color colour) {
        auto* sprite = engine::CreateObject("Square", parent)->AddComponent<ui::Sprite>();
        sprite->SetSpriteName("white");
        sprite->SetSize(size, size);
        sprite->SetColor(colour);
        return sprite;
    }
    // An emitter of one still particle of `size` world units at itself (Out puts it out, once the
    // object's activation has run).
    static particles::ParticleSystem* Emitter(engine::Object* parent, engine::Color colour, float size) {
        auto* system = engine::CreateObject("Emitter", parent)->AddComponent<particles::ParticleSystem>();
        system->main.playOnActivate = false;
        system->main.startLifetime = 10.0f;
        system->main.startColor = colour;
        system->main.startSize = size;
        system->main.startSizeSpread = 0.0f;
        system->emission.rateOverTime = 0.0f;
        system->emission.bursts.push_back({0.0f, 1});
        system->overLifetime.endAlpha = 1.0f;
        system->renderer.spriteName = "white";
        return system;
    }
    static void Out(particles::ParticleSystem* system) {
        system->Play();
        system->Simulate(0.0f);
    }
};

void ExpectNear(const Argb& pixel, int r, int g, int b, int tolerance = 8) {
    EXPECT_NEAR(pixel.r, r, tolerance);
    EXPECT_NEAR(pixel.g, g, tolerance);
    EXPECT_NEAR(pixel.b, b, tolerance);
}

TEST_F(ParticleDrawTest, EachParticleIsASpriteOfItsSizeTurnAndPlace) {
    particles::ParticleSystem* system = nullptr;
    world.Build([&] {
        engine::Object* root = engine::CreateObject("UI Root");
        root->AddComponent<ui::UIRoot>();
        system = Emitter(root, kGreen, 0.1f);
        // The emitter's own scale stretches its particles; the UI root's does not.
        system->GetObject()->SetLocalScale({2.0f, 1.0f, 1.0f});
        system->GetObject()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    });
    system->main.startRotation = engine::kPi / 2.0f;
    Out(system);
    const std::vector<Placement> placed = SceneRenderer::PlaceParticles(*system, 720, 1280);
    ASSERT_EQ(placed.size(), 1u);
    const float width = 0.2f * kPixelsPerWorldUnit, height = 0.1f * kPixelsPerWorldUnit;
    EXPECT_NEAR(placed[0].rect.width, width, 0.5f);
    EXPECT_NEAR(placed[0].rect.height, height, 0.5f);
    EXPECT_NEAR(placed[0].rect.x + width / 2.0f, 460.0f, 0.5f) << "100 UI units right of the centre";
    EXPECT_NEAR(placed[0].rect.y + height / 2.0f, 640.0f, 0.5f);
    EXPECT_NEAR(placed[0].rotation, 90.0f, 1e-3f);
}

TEST_F(ParticleDrawTest, DrawnAboveItsPanelsWidgetsAndBelowHigherPanels) {
    particles::ParticleSystem* glow = nullptr;
    world.Build([&] {
        engine::Object* root = engine::CreateObject("UI Root");
        root->AddComponent<ui::UIRoot>();
        engine::Object* low = PanelObject(root, 0);
        glow = Emitter(low, kGreen, 0.2f);  // 128 pixels about the centre
        Square(low, 300, kRed)->SetDepth(5);
        engine::Object* high = PanelObject(root, 1);
        ui::Sprite* cover = Square(high, 40, kBlue);
        cover->SetLocalPosition({50.0f, 0.0f, 0.0f});
    });
    Out(glow);
    ExpectNear(Drawn(360, 640), 0, 255, 0);   // the particle over the red square of its own panel
    ExpectNear(Drawn(360, 760), 255, 0, 0);   // the red square beyond the particle
    ExpectNear(Drawn(410, 640), 0, 0, 255);   // the higher panel's square over the particle
}

TEST_F(ParticleDrawTest, ColourAlphaClipAndActivityOfTheEmitterCount) {
    particles::ParticleSystem* faint = nullptr;
    particles::ParticleSystem* clipped = nullptr;
    world.Build([&] {
        engine::Object* root = engine::CreateObject("UI Root");
        root->AddComponent<ui::UIRoot>();
        faint = Emitter(root, {1.0f, 1.0f, 1.0f, 0.5f}, 0.1f);
        engine::Object* clip = PanelObject(root, 0);
        auto* panel = clip->GetComponent<ui::Panel>();
        panel->SetClipping(ui::Clipping::SoftClip);
        panel->SetClipRegion({0.0f, 300.0f, 200.0f, 100.0f});
        clipped = Emitter(clip, kGreen, 0.1f);
        clipped->GetObject()->SetLocalPosition({0.0f, 330.0f, 0.0f});  // half inside the clip
    });
    Out(faint);
    Out(clipped);
    {
        SCOPED_TRACE("half its alpha over black");
        ExpectNear(Drawn(360, 640), 128, 128, 128);
    }
    {
        SCOPED_TRACE("inside the clip");
        ExpectNear(Drawn(360, 290), 0, 255, 0);
    }
    {
        SCOPED_TRACE("above the clip");
        ExpectNear(Drawn(360, 260), 0, 0, 0);
    }
    faint->GetObject()->SetActive(false);
    {
        SCOPED_TRACE("an inactive emitter draws nothing");
        ExpectNear(Drawn(360, 640), 0, 0, 0);
    }
}

}  // namespace
}  // namespace render
