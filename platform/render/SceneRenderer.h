#pragma once
// SceneRenderer: draws the current engine's widgets on a Canvas once a frame, bottom first in the
// toolkit's draw order (panel sorting order and depth, then widget depth, then tree order).
//
// Where a widget lands: its world corners go to screen pixels through the UI camera when it stands
// under a UI root (the same view touches are hit-tested in), else through the main camera, and the
// screen (the engine's screen size, y up) is stretched onto the canvas's design pixels (y down).
// Rotation and mirroring of the transforms are kept; a clipping panel clips everything below it
// (nested clips intersect); the alpha drawn is the widget's FinalAlpha(). A sprite with the
// grab-pass blur material (ui::GrabPass) shows a blurred copy of what was drawn before it in the
// frame instead of its picture, tinted by its colour and the material's.
//
// Particle systems are drawn one sprite per live particle, with its colour, size and rotation, just
// above the widgets of the panel they stand under (inside its clip, times its alpha); systems under
// no panel are drawn last, above everything.
//
//   render::SceneRenderer renderer(*canvas, catalogue);
//   world.SetDrawHook([&] { renderer.DrawFrame(); });

#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Canvas.h"
#include "platform/render/Rect.h"

namespace engine {
class Object;
}
namespace ui {
class Label;
class Panel;
class Sprite;
class Texture;
class Widget;
}  // namespace ui

namespace particles {
class ParticleSystem;
}

namespace render {

// A widget's rectangle on the canvas: unrotated size about its centre, turned by `rotation`.
struct Placement {
    Rect rect;
    float rotation = 0.0f;  // degrees counter-clockwise
    bool flipX = false;
};

class SceneRenderer {
public:
    // Installs the canvas's text measure for labels, so that their layout matches the drawing.
    // `catalogue` (the one the canvas uses) tells which texture names are sheets of cells.
    SceneRenderer(Canvas& canvas, const SpriteCatalogue& catalogue);
    // Restores the toolkit's headless measure.
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void SetBackground(engine::Color colour) { background = colour; }

    // Clear, every widget in draw order, present.
    void DrawFrame();
    // Every widget in draw order, without clearing or presenting.
    void DrawWidgets();

    // The widget whose drawing calls the canvas is making now; none between widgets (a canvas
    // listener tells a widget's calls from others by it).
    const ui::Widget* WidgetBeingDrawn() const { return drawing; }

    // Where `widget` is drawn on a canvas of `canvasWidth` x `canvasHeight` design pixels.
    static Placement Place(const ui::Widget& widget, int canvasWidth, int canvasHeight);
    // A label's font size in design pixels: its size scaled as its transforms scale it.
    static int DrawnFontSize(const ui::Label& label, const Placement& placement);
    // Where each live particle of `system` is drawn, in the order they are drawn.
    static std::vector<Placement> PlaceParticles(const particles::ParticleSystem& system, int canvasWidth,
                                                 int canvasHeight);

private:
    void DrawWidget(const ui::Widget& widget);
    void DrawSprite(const ui::Sprite& sprite, const Placement& placement, float alpha);
    // A sprite of the grab-pass blur material: the blurred frame so far under it, tinted.
    void DrawBackdrop(const ui::Sprite& sprite, const Placement& placement, float alpha);
    void DrawTexture(const ui::Texture& texture, const Placement& placement, float alpha);
    void DrawLabel(const ui::Label& label, const Placement& placement, float alpha);
    void DrawParticles(const particles::ParticleSystem& system);
    // A particle system waiting for its place in the draw order: above its panel's widgets.
    struct WaitingSystem {
        const particles::ParticleSystem* system;
        const ui::Panel* panel;  // the nearest enabled panel above it, or none
    };
    // Every enabled system with live particles and a picture, on an active object.
    void CollectParticleSystems(std::vector<WaitingSystem>& into) const;
    // Before a widget of panel `next`: draws the waiting systems of `finished` (the panel whose
    // widgets just ended) and of panels drawn below `next`; with `everything`, all that still wait.
    void DrawWaitingSystems(std::vector<WaitingSystem>& waiting, const ui::Panel* next, const ui::Panel* finished,
                            bool everything);
    // Brings the canvas's clip stack to the clipping panels above `object`.
    void MatchClips(const engine::Object* object);
    void PopAllClips();

    Canvas& canvas;
    const SpriteCatalogue& catalogue;
    engine::Color background{0.08f, 0.09f, 0.13f, 1.0f};
    std::vector<const ui::Panel*> activeClips;  // outermost first
    std::vector<const ui::Panel*> wantedClips;  // reused every widget
    const ui::Widget* drawing = nullptr;
};

}  // namespace render
