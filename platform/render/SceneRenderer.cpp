/*
 * Draws the scene's widgets and particle systems onto a canvas. DrawWidgets walks the widgets in
 * draw order and slips each particle system in at the turn of its panel. Place and PlaceParticles
 * turn world geometry into unturned rectangles plus a rotation, in design pixels, both through
 * DesignMapping. The activeClips list mirrors the clips pushed on the canvas: widgets and
 * particles call MatchClips before drawing, and PopAllClips empties the list at the end of the
 * pass.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/input/ScreenToWorld.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace render {
namespace {

// Below this a turn is rounding noise; the canvas draws unturned sprites on a faster path.
constexpr float kStraightDegrees = 1e-3f;

// The search starts at the object itself, so the object holding the UIRoot counts as under it.
// Null gives false.
bool UnderUiRoot(const engine::Object* object) {
    for (const engine::Object* at = object; at != nullptr; at = at->Parent()) {
        if (at->GetComponent<ui::UIRoot>() != nullptr) return true;
    }
    return false;
}

// The UI camera (2 world units high, centred), as touches are hit-tested; the main camera for
// world objects outside every UI root when there is one.
input::OrthographicView ViewFor(const engine::Object* object) {
    const engine::Engine& world = engine::Engine::Current();
    if (!UnderUiRoot(object)) {
        if (const engine::Camera* camera = engine::Camera::Main()) return camera->View();
    }
    input::OrthographicView view;
    view.orthographicSize = 1.0f;
    view.screenWidth = static_cast<float>(world.ScreenWidth());
    view.screenHeight = static_cast<float>(world.ScreenHeight());
    return view;
}

// Converts world points in two steps: through the object's camera to screen pixels, then by scale
// to the canvas. A 1440 x 2560 screen on a 720 x 1280 canvas gives 0.5 for both scales.
struct DesignMapping {
    input::OrthographicView view;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float canvasHeight = 0.0f;

    DesignMapping(const engine::Object* object, int canvasWidth, int canvasHeight) : view(ViewFor(object)) {
        // A screen size of 0 leaves the scale at 1 instead of dividing by zero.
        if (view.screenWidth > 0.0f) scaleX = static_cast<float>(canvasWidth) / view.screenWidth;
        if (view.screenHeight > 0.0f) scaleY = static_cast<float>(canvasHeight) / view.screenHeight;
        // The parameter hides the member of the same name, hence this->.
        this->canvasHeight = static_cast<float>(canvasHeight);
    }
    // Design pixels, y down.
    engine::Vec2 ToDesign(engine::Vec2 world) const {
        const engine::Vec2 screen = input::WorldToScreen(world, view);
        // Screen y runs upwards and design y downwards: with a canvas height of 1280 and a scale
        // of 0.5, screen y 2000 becomes 1280 - 1000 = 280.
        return {screen.x * scaleX, canvasHeight - screen.y * scaleY};
    }
};

// The smallest upright rectangle around the four points. A turned panel is therefore clipped to
// the box around it, not to its slanted edges.
Rect Bounds(const std::array<engine::Vec2, 4>& points) {
    float left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (const engine::Vec2& point : points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    return {left, top, right - left, bottom - top};
}

// Opacity goes to the canvas as a separate alpha, so the colour itself is passed with an alpha of
// 1.
engine::Color Opaque(engine::Color colour) { return {colour.r, colour.g, colour.b, 1.0f}; }

// The pivot doubles as text alignment: a label pinned at its left edge starts its lines there, and
// exactly 0.5 centres them.
HorizontalAlign AlignFor(engine::Vec2 pivot) {
    if (pivot.x < 0.5f) return HorizontalAlign::Left;
    if (pivot.x > 0.5f) return HorizontalAlign::Right;
    return HorizontalAlign::Centre;
}

// The pivot's y runs upwards, so values above 0.5 mean the top.
VerticalAlign VerticalFor(engine::Vec2 pivot) {
    if (pivot.y > 0.5f) return VerticalAlign::Top;
    if (pivot.y < 0.5f) return VerticalAlign::Bottom;
    return VerticalAlign::Middle;
}

// The sheet cell a texture's UV rectangle shows (UVs from the bottom left, cells row by row from
// the top left); -1 when the rectangle is not one cell of the sheet.
int CellOf(const ui::UvRect& uv, const SheetInfo& sheet) {
    if (sheet.columns <= 0 || sheet.rows <= 0) return -1;
    const float cellWidth = 1.0f / static_cast<float>(sheet.columns);
    const float cellHeight = 1.0f / static_cast<float>(sheet.rows);
    // A rectangle within 1% of the cell size passes, which absorbs rounding in the UVs. Any other
    // crop is not a single cell.
    if (std::fabs(uv.width - cellWidth) > cellWidth * 0.01f || std::fabs(uv.height - cellHeight) > cellHeight * 0.01f) {
        return -1;
    }
    // Adding a half before the floor rounds to the nearest column, so 2.9999 counts as 3.
    const int column = static_cast<int>(std::floor(uv.x * static_cast<float>(sheet.columns) + 0.5f));
    // Counts down from the rectangle's top edge. In a 4 x 4 sheet, a UV of x 0.25, y 0.5 and
    // height 0.25 has its top at 0.75 * 4 = 3, so the row is 4 - 3 = 1, the column 1 and the cell
    // 1 * 4 + 1 = 5.
    const int rowFromTop = sheet.rows - static_cast<int>(std::floor((uv.y + uv.height) * static_cast<float>(sheet.rows) + 0.5f));
    if (column < 0 || column >= sheet.columns || rowFromTop < 0 || rowFromTop >= sheet.rows) return -1;
    return rowFromTop * sheet.columns + column;
}

}  // namespace

// Has labels measure their text with the same canvas that draws it. The hook is static, shared by
// all labels, and holds a pointer to the canvas, so the canvas must live as long as the renderer.
SceneRenderer::SceneRenderer(Canvas& target, const SpriteCatalogue& sprites) : canvas(target), catalogue(sprites) {
    Canvas* measuring = &canvas;
    ui::Label::SetMeasure([measuring](std::string_view text, int fontSize) {
        TextStyle style;
        style.size = std::max(1, fontSize);
        return static_cast<float>(measuring->MeasureText(text, style).width);
    });
}

// Takes the hook away, so that labels do not reach for the canvas after the renderer is gone.
SceneRenderer::~SceneRenderer() { ui::Label::SetMeasure(nullptr); }

// Splits the widget's four corners into centre, size, rotation and mirroring. It relies on the
// corner order bottom left, top left, top right, bottom right; another order would swap the edges
// and upset the mirror test.
Placement SceneRenderer::Place(const ui::Widget& widget, int canvasWidth, int canvasHeight) {
    const DesignMapping mapping(widget.GetObject(), canvasWidth, canvasHeight);
    const std::array<engine::Vec2, 4> world = widget.WorldCorners();
    const engine::Vec2 bottomLeft = mapping.ToDesign(world[0]);
    const engine::Vec2 topLeft = mapping.ToDesign(world[1]);
    const engine::Vec2 topRight = mapping.ToDesign(world[2]);
    const engine::Vec2 bottomRight = mapping.ToDesign(world[3]);
    // Edges with y up, so that angles turn counter-clockwise as the game's transforms do.
    engine::Vec2 across{bottomRight.x - bottomLeft.x, bottomLeft.y - bottomRight.y};
    const engine::Vec2 up{topLeft.x - bottomLeft.x, bottomLeft.y - topLeft.y};
    Placement placement;
    // A negative scale mirrors the picture: drawn flipped left to right and turned by what is left.
    placement.flipX = engine::Cross(across, up) < 0.0f;
    // A widget scaled by -1 across has this edge pointing left, which would read as half a turn;
    // reversed, it reads as 0 degrees and flipX carries the mirroring. A widget scaled by -1
    // upwards comes out as flipped plus half a turn, which is the same picture.
    if (placement.flipX) across = -across;
    const float width = across.Length();
    const float height = up.Length();
    float rotation = width > 0.0f ? engine::Degrees(std::atan2(across.y, across.x)) : 0.0f;
    if (std::fabs(rotation) < kStraightDegrees) rotation = 0.0f;
    placement.rotation = rotation;
    // The middle of a diagonal is the centre at any rotation. The rectangle is the unturned widget
    // around that point, with the rotation passed on beside it.
    const float centreX = (bottomLeft.x + topRight.x) * 0.5f;
    const float centreY = (bottomLeft.y + topRight.y) * 0.5f;
    placement.rect = {centreX - width * 0.5f, centreY - height * 0.5f, width, height};
    return placement;
}

// The scale comes from the height, and from the width only for a label without height. A size 24
// label that is 40 high and placed 20 high is drawn at size 12. The result is at least 1.
int SceneRenderer::DrawnFontSize(const ui::Label& label, const Placement& placement) {
    float scale = 1.0f;
    if (label.Height() > 0.0f) {
        scale = placement.rect.height / label.Height();
    } else if (label.Width() > 0.0f) {
        scale = placement.rect.width / label.Width();
    }
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(label.FontSize()) * scale)));
}

// Presenting comes last, after DrawWidgets has popped its clips, so none of them reaches into the
// next frame.
void SceneRenderer::DrawFrame() {
    canvas.Clear(background);
    DrawWidgets();
    canvas.Present();
}

// Particle systems are collected first and wait in a list until the walk over the widgets reaches
// their place.
void SceneRenderer::DrawWidgets() {
    std::vector<WaitingSystem> waiting;
    CollectParticleSystems(waiting);
    const ui::Panel* current = nullptr;
    for (const ui::Widget* widget : ui::WidgetsInDrawOrder()) {
        const ui::Panel* panel = widget->FindPanel();
        // Runs before the widget is drawn. On a change of panel the one just left is passed as
        // finished, so its particles lie over its own widgets and under those of the next panel.
        if (!waiting.empty()) DrawWaitingSystems(waiting, panel, panel != current ? current : nullptr, false);
        current = panel;
        DrawWidget(*widget);
    }
    // Draws what is left on top of everything: systems without a panel, those of the last widget's
    // panel and those of panels sorting after it.
    DrawWaitingSystems(waiting, nullptr, nullptr, true);
    PopAllClips();
}

void SceneRenderer::DrawWaitingSystems(std::vector<WaitingSystem>& waiting, const ui::Panel* next,
                                       const ui::Panel* finished, bool everything) {
    // Catches panels that have no widgets of their own and so never count as finished. With a next
    // panel of order 0 and depth 10, a panel of order 0 and depth 5 is due, while one of order 1
    // keeps waiting.
    const auto drawsBefore = [next](const ui::Panel* panel) {
        if (panel == nullptr || next == nullptr) return false;
        const int order = panel->EffectiveSortingOrder(), nextOrder = next->EffectiveSortingOrder();
        return order < nextOrder || (order == nextOrder && panel->Depth() < next->Depth());
    };
    // The predicate runs once per entry, so a due system is drawn once and leaves the list in the
    // same pass.
    std::erase_if(waiting, [&](const WaitingSystem& entry) {
        const bool due = everything || (finished != nullptr && entry.panel == finished) || drawsBefore(entry.panel);
        if (due) DrawParticles(*entry.system);
        return due;
    });
}

// Invisible widgets return before the clips are touched. A widget that is neither sprite, label
// nor texture draws nothing.
void SceneRenderer::DrawWidget(const ui::Widget& widget) {
    const float alpha = widget.FinalAlpha();
    if (alpha <= 0.0f) return;
    MatchClips(widget.GetObject());
    const Placement placement = Place(widget, canvas.DesignWidth(), canvas.DesignHeight());
    if (placement.rect.IsEmpty()) return;
    drawing = &widget;
    if (const auto* sprite = dynamic_cast<const ui::Sprite*>(&widget)) {
        DrawSprite(*sprite, placement, alpha);
    } else if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        DrawLabel(*label, placement, alpha);
    } else if (const auto* texture = dynamic_cast<const ui::Texture*>(&widget)) {
        DrawTexture(*texture, placement, alpha);
    }
    // Cleared again so that the pointer does not outlast the widget's own draw.
    drawing = nullptr;
}

void SceneRenderer::DrawSprite(const ui::Sprite& sprite, const Placement& placement, float alpha) {
    // Tested before the sprite name, because a backdrop needs no picture.
    if (sprite.Material() == ui::GrabPass::kMaterial) {
        DrawBackdrop(sprite, placement, alpha);
        return;
    }
    // A sprite without a picture is a plain container (an anchor or a hit area).
    if (sprite.SpriteName().empty()) return;
    SpriteStyle style;
    style.colour = Opaque(sprite.GetColor());
    style.alpha = alpha;
    style.rotation = placement.rotation;
    style.flipX = placement.flipX;
    // A partial fill wins over slicing: a sliced sprite at fill 0.5 is drawn as Filled, and only a
    // full one as Sliced.
    if (sprite.FillAmount() < 1.0f) {
        style.mode = SpriteMode::Filled;
        style.fillAmount = sprite.FillAmount();
    } else if (sprite.Type() == ui::SpriteType::Sliced) {
        style.mode = SpriteMode::Sliced;
    }
    canvas.DrawSprite(sprite.SpriteName(), placement.rect, style);
}

// Reads each setting from the sprite's material values and falls back to a default-made GrabPass
// for those not set.
void SceneRenderer::DrawBackdrop(const ui::Sprite& sprite, const Placement& placement, float alpha) {
    const auto parameter = [&sprite](const char* name, float otherwise) {
        const auto found = sprite.materialFloats.find(name);
        return found == sprite.materialFloats.end() ? otherwise : found->second;
    };
    const ui::GrabPass defaults;
    const float radius = parameter("_BlurRadius", defaults.BlurRadius) * parameter("_Distortion", defaults.Distortion);
    const auto tint = sprite.materialColors.find("_Color");
    const engine::Color shade = tint == sprite.materialColors.end() ? defaults.color : tint->second;
    const engine::Color own = sprite.GetColor();
    // A turned backdrop blurs the rectangle around it: glass has no edge to turn.
    Rect area = placement.rect;
    if (placement.rotation != 0.0f) {
        const float turn = engine::Radians(placement.rotation);
        // Width and height of the box around the turned rectangle: 100 x 40 turned by 90 degrees
        // becomes 40 x 100. Both use the old area, so it is replaced only afterwards.
        const float width = std::fabs(area.width * std::cos(turn)) + std::fabs(area.height * std::sin(turn));
        const float height = std::fabs(area.width * std::sin(turn)) + std::fabs(area.height * std::cos(turn));
        area = {area.CentreX() - width * 0.5f, area.CentreY() - height * 0.5f, width, height};
    }
    // The colour is the sprite's own times the tint, but the tint's alpha is passed alone, with
    // the widget's opacity as a separate argument.
    canvas.BlurBackdrop(area, radius, {own.r * shade.r, own.g * shade.g, own.b * shade.b, shade.a}, alpha);
}

void SceneRenderer::DrawTexture(const ui::Texture& texture, const Placement& placement, float alpha) {
    if (texture.DrawsNothing() || texture.TextureName().empty()) return;
    const engine::Color colour = Opaque(texture.GetColor());
    // A name that is a sheet, with UVs covering one cell, draws that cell. Everything else goes on
    // to be drawn whole, as a sprite of that name.
    if (const SheetInfo* sheet = catalogue.FindSheet(texture.TextureName())) {
        const int cell = CellOf(texture.GetUvRect(), *sheet);
        if (cell >= 0) {
            canvas.DrawTextureCell(texture.TextureName(), cell, placement.rect, colour, alpha);
            return;
        }
    }
    SpriteStyle style;
    style.colour = colour;
    style.alpha = alpha;
    style.rotation = placement.rotation;
    style.flipX = placement.flipX;
    canvas.DrawSprite(texture.TextureName(), placement.rect, style);
}

void SceneRenderer::DrawLabel(const ui::Label& label, const Placement& placement, float alpha) {
    if (label.Text().empty()) return;
    // Uses the rounded font size rather than the raw scale, so that line spacing and effect
    // distance keep step with the letters really drawn. A font size of 0 gives a ratio of 1
    // instead of a division by zero.
    const float fontScale = label.FontSize() > 0
                                ? static_cast<float>(DrawnFontSize(label, placement)) / static_cast<float>(label.FontSize())
                                : 1.0f;
    TextStyle style;
    style.size = DrawnFontSize(label, placement);
    style.colour = Opaque(label.GetColor());
    style.align = AlignFor(label.Pivot());
    style.vertical = VerticalFor(label.Pivot());
    style.lineSpacing = static_cast<int>(std::lround(static_cast<float>(label.LineSpacing()) * fontScale));
    // A label that resizes freely has no fixed width to wrap at, so it stays unwrapped even when
    // multi-line.
    style.wrap = label.MultiLine() && label.Overflow() != ui::LabelOverflow::ResizeFreely;
    const std::string shown = label.SupportsColorCodes() ? label.Text() : label.PlainText();

    if (label.Overflow() == ui::LabelOverflow::ShrinkContent) {
        // Text that does not fit is drawn smaller, never cut.
        const int wrapWidth = style.wrap ? static_cast<int>(placement.rect.width) : 0;
        const TextSize size = canvas.MeasureText(shown, style, wrapWidth);
        float fit = 1.0f;
        // Half a pixel of slack keeps rounding from shrinking text that fits. Text 200 wide in a
        // 150 wide rectangle gives 0.75, and the tighter of the two directions decides.
        if (size.width > placement.rect.width + 0.5f) fit = std::min(fit, placement.rect.width / static_cast<float>(size.width));
        if (size.height > placement.rect.height + 0.5f) fit = std::min(fit, placement.rect.height / static_cast<float>(size.height));
        // Rounds down, so that the size never exceeds the computed fit: 24 * 0.75 = 18, and 23 *
        // 0.75 = 17.25 gives 17.
        if (fit < 1.0f) style.size = std::max(1, static_cast<int>(std::floor(static_cast<float>(style.size) * fit)));
    }

    const engine::Vec2 distance = label.EffectDistance() * fontScale;
    if (label.Effect() == ui::LabelEffect::Outline) {
        // The outline has a single width, so the larger distance counts: (1, -2) gives 2. The
        // minimum of 1 keeps it visible on labels drawn very small.
        style.outline = std::max(1, static_cast<int>(std::lround(std::max(std::fabs(distance.x), std::fabs(distance.y)))));
        style.outlineColour = Opaque(label.EffectColor());
    } else if (label.Effect() == ui::LabelEffect::Shadow) {
        // Copied after the shrinking above, so shadow and text have the same size. The shadow is
        // drawn first and the text lies over it.
        TextStyle shadow = style;
        shadow.colour = Opaque(label.EffectColor());
        Rect offset = placement.rect;
        offset.x += distance.x;
        offset.y += distance.y;  // the shadow falls down and to the right
        canvas.DrawText(label.PlainText(), offset, shadow, alpha * label.EffectColor().a, placement.rotation);
    }
    canvas.DrawText(shown, placement.rect, style, alpha, placement.rotation);
}

// Gives one placement per particle in the system's own order, which DrawParticles needs to pair
// them by index. A system without an object gives an empty list.
std::vector<Placement> SceneRenderer::PlaceParticles(const particles::ParticleSystem& system, int canvasWidth,
                                                     int canvasHeight) {
    std::vector<Placement> placements;
    const engine::Object* object = system.GetObject();
    if (object == nullptr) return placements;
    const DesignMapping mapping(object, canvasWidth, canvasHeight);
    const engine::Vec3 origin3 = object->WorldPosition();
    const engine::Vec2 origin{origin3.x, origin3.y};
    const engine::Vec3 ownScale = object->LocalScale();
    const float turn = engine::Radians(object->WorldRotation());
    const engine::Vec2 right{std::cos(turn), std::sin(turn)};
    // The right-hand direction turned a quarter counter-clockwise, which keeps the two axes
    // perpendicular.
    const engine::Vec2 up{-right.y, right.x};
    // Design pixels per world unit across and up at the emitter.
    const engine::Vec2 at = mapping.ToDesign(origin);
    // Measures the scale by mapping a step of one world unit. In an orthographic view this is the
    // same everywhere, so one measurement serves all particles.
    const float pixelsAcross = std::fabs(mapping.ToDesign(origin + engine::Vec2{1.0f, 0.0f}).x - at.x);
    const float pixelsUp = std::fabs(mapping.ToDesign(origin + engine::Vec2{0.0f, 1.0f}).y - at.y);
    placements.reserve(system.Particles().size());
    for (const particles::Particle& particle : system.Particles()) {
        const engine::Vec2 local{particle.position.x * ownScale.x, particle.position.y * ownScale.y};
        // The local position is scaled, then turned with the emitter and moved to it: (1, 0) at
        // scale 2 and a turn of 90 degrees lands 2 units above the origin.
        const engine::Vec2 centre = mapping.ToDesign(origin + right * local.x + up * local.y);
        const float size = system.SizeOf(particle);
        // The absolute value keeps the size positive for a mirrored emitter; a negative width
        // would make the rectangle count as empty and the particle would be skipped.
        const float width = size * std::fabs(ownScale.x) * pixelsAcross;
        const float height = size * std::fabs(ownScale.y) * pixelsUp;
        Placement placement;
        placement.rect = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
        // Particle rotations are in radians and the object's in degrees, so only the first is
        // converted.
        placement.rotation = engine::Degrees(particle.rotation) + object->WorldRotation();
        placements.push_back(placement);
    }
    return placements;
}

// Walks the active hierarchy with a stack instead of recursion and notes each system that has
// something to draw, together with its panel.
void SceneRenderer::CollectParticleSystems(std::vector<WaitingSystem>& into) const {
    const engine::Engine& world = engine::Engine::Current();
    std::vector<const engine::Object*> stack;
    // Pushed last to first, so that the first root is popped first. The children below are pushed
    // the same way, which gives parents before children and siblings in order.
    for (int root = world.RootCount() - 1; root >= 0; --root) stack.push_back(world.Root(root));
    std::vector<particles::ParticleSystem*> found;
    while (!stack.empty()) {
        const engine::Object* object = stack.back();
        stack.pop_back();
        // Skipping an object here skips everything below it too, since its children are never
        // pushed.
        if (!object->ActiveSelf() || object->IsDestroyed()) continue;
        found.clear();
        object->GetComponents(found);
        for (const particles::ParticleSystem* system : found) {
            if (!system->IsEnabled() || system->Particles().empty() || system->renderer.spriteName.empty()) continue;
            const ui::Panel* panel = nullptr;
            // Stops at the nearest enabled panel, starting with the object itself. Without one the
            // panel stays null and the system is drawn at the end, over the widgets.
            for (const engine::Object* above = object; above != nullptr && panel == nullptr; above = above->Parent()) {
                const ui::Panel* own = above->GetComponent<ui::Panel>();
                if (own != nullptr && own->IsEnabled()) panel = own;
            }
            into.push_back({system, panel});
        }
        for (int child = object->ChildCount() - 1; child >= 0; --child) stack.push_back(object->Child(child));
    }
}

// Particles are no widgets, so the panels' opacity is worked out here by multiplying along the
// parents: a 0.5 panel inside another 0.5 panel leaves 0.25.
void SceneRenderer::DrawParticles(const particles::ParticleSystem& system) {
    const engine::Object* object = system.GetObject();
    float throughPanels = 1.0f;
    for (const engine::Object* at = object; at != nullptr; at = at->Parent()) {
        if (const ui::Panel* panel = at->GetComponent<ui::Panel>()) throughPanels *= panel->Alpha();
    }
    if (throughPanels <= 0.0f) return;
    MatchClips(object);
    const std::vector<Placement> placements = PlaceParticles(system, canvas.DesignWidth(), canvas.DesignHeight());
    const std::vector<particles::Particle>& live = system.Particles();
    // Both lists come from the same unchanged system, so one index fits both.
    for (std::size_t index = 0; index < placements.size(); ++index) {
        const engine::Color colour = system.ColourOf(live[index]);
        if (colour.a <= 0.0f || placements[index].rect.IsEmpty()) continue;
        SpriteStyle style;
        style.colour = Opaque(colour);
        style.alpha = colour.a * throughPanels;
        style.rotation = placements[index].rotation;
        canvas.DrawSprite(system.renderer.spriteName, placements[index].rect, style);
    }
}

// Brings the canvas's clips in line with the clipping panels around the object, changing only what
// differs from the previous draw.
void SceneRenderer::MatchClips(const engine::Object* object) {
    wantedClips.clear();
    for (const engine::Object* at = object; at != nullptr; at = at->Parent()) {
        const ui::Panel* panel = at->GetComponent<ui::Panel>();
        if (panel != nullptr && panel->IsEnabled() && panel->GetClipping() != ui::Clipping::None) {
            wantedClips.push_back(panel);
        }
    }
    // The climb finds the innermost panel first, but clips are pushed from the outermost inwards.
    std::reverse(wantedClips.begin(), wantedClips.end());
    std::size_t shared = 0;
    // Finds the common outer part. Going from A, B to A, C keeps A, pops B and pushes C; a run of
    // widgets under the same panels causes no clip calls.
    while (shared < activeClips.size() && shared < wantedClips.size() && activeClips[shared] == wantedClips[shared]) {
        ++shared;
    }
    // The surplus must go before anything is pushed, because only the innermost clip can be
    // popped.
    while (activeClips.size() > shared) {
        canvas.PopClip();
        activeClips.pop_back();
    }
    for (std::size_t index = shared; index < wantedClips.size(); ++index) {
        const ui::Panel* panel = wantedClips[index];
        // Mapped through the panel's own object, so the clip follows the camera that the panel is
        // seen with.
        const DesignMapping mapping(panel->GetObject(), canvas.DesignWidth(), canvas.DesignHeight());
        const std::array<engine::Vec2, 4> world = panel->WorldCorners();
        canvas.PushClip(Bounds({mapping.ToDesign(world[0]), mapping.ToDesign(world[1]), mapping.ToDesign(world[2]),
                                mapping.ToDesign(world[3])}));
        activeClips.push_back(panel);
    }
}

// Leaves the list empty, so no panel pointer is carried from one pass to the next, where the panel
// may be gone.
void SceneRenderer::PopAllClips() {
    while (!activeClips.empty()) {
        canvas.PopClip();
        activeClips.pop_back();
    }
}

}  // namespace render
