#pragma once
// Where the game is drawn: an SDL renderer on a window (a portrait 720 x 1280 design scaled to fit
// the desktop, letter-boxed when resized) or on an offscreen surface that needs no display at all.
// Every coordinate is in design pixels (x right, y down); mapping the world to the screen is the
// caller's job.
//
// How the object-tree walk uses it, once a frame:
//   canvas.Clear(background);
//   for each UI root, panels in ascending depth (equal depths in creation order), then each panel's
//   widgets in their own depth order (the engine's child order breaks ties):
//     - a panel that clips calls PushClip(its rect) before its widgets and PopClip() after them;
//       nested clips intersect, so a scroll view inside a clipped panel stays inside both;
//     - the alpha of a widget is its own alpha times every parent's and panel's alpha, passed as
//       `alpha` (the tint colour's own alpha multiplies it again); tweens change it without
//       re-rendering anything, text included;
//     - sprites: DrawSprite(name, rect, {colour, alpha, rotation, mode}); sliced sprites keep their
//       border insets unscaled; filled sprites show `fillAmount` of the picture (gauges);
//     - textures with cells: DrawTextureCell(sheet, cell, rect, colour, alpha);
//     - labels: DrawText(text, rect, style, alpha); the block is cached, so a still label costs
//       one look-up;
//     - the frosted backdrop of a popup: BlurBackdrop(rect, radius, colour, alpha) softens what was
//       drawn under rect before it;
//   canvas.Present();
// Rotation is in degrees counter-clockwise, as the game's transforms turn, about the rect's centre.
// Window events are read by the input layer, not here.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/FontSet.h"
#include "platform/render/Rect.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/render/TextRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace render {

// Filled shows `fillAmount` of the sprite; a sprite with slice borders is drawn sliced and cut off,
// so that a gauge keeps its round ends.
enum class SpriteMode { Simple, Sliced, Filled };
enum class FillDirection { Horizontal, Vertical };  // left to right; bottom to top

struct SpriteStyle {
    engine::Color colour = engine::Color::White();  // tint, its alpha included
    float alpha = 1.0f;                              // the alpha multiplied down the tree
    float rotation = 0.0f;                           // degrees counter-clockwise about the centre
    SpriteMode mode = SpriteMode::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.0f;  // 0..1, only for SpriteMode::Filled
    bool flipX = false;
    bool flipY = false;
};

struct WindowOptions {
    std::string title = "Qelvo";
    int designWidth = 720;
    int designHeight = 1280;
    // Share of the desktop's usable height the window may take at start.
    float desktopShare = 0.9f;
};

// One drawing call as a listener sees it (tests that check what a frame showed): what was asked
// for, before clipping, with the clip in force.
struct DrawCall {
    enum class Kind { Sprite, TextureCell, Text, Fill, Backdrop };
    Kind kind = Kind::Sprite;
    std::string_view name;  // the sprite or sheet; the text itself for Text
    Rect rect;
    std::optional<Rect> clip;
    float rotation = 0.0f;
    engine::Color colour = engine::Color::White();  // tint, its alpha included
    float alpha = 1.0f;                              // the alpha multiplied down the tree
    bool missing = false;                            // drawn as the magenta placeholder
};

struct TextSize {
    int width = 0;
    int height = 0;
};

class Canvas {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    // A window on the desktop, or none (with a log line) when there is no display.
    static std::unique_ptr<Canvas> OpenWindow(const WindowOptions& options = {});
    // A software-rendered surface of `width` x `height` design pixels; needs no video driver.
    static std::unique_ptr<Canvas> OpenOffscreen(int width = kDesignWidth, int height = kDesignHeight);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Uploads the catalogue's pages and sheets; sprites drawn before this are unknown.
    bool UseCatalogue(const SpriteCatalogue& catalogue);
    bool HasSprite(std::string_view name) const;

    void Clear(engine::Color colour);
    void FillRect(Rect rect, engine::Color colour, float alpha = 1.0f);
    // An unknown name draws a magenta box and logs once per name.
    void DrawSprite(std::string_view name, Rect rect, const SpriteStyle& style = {});
    // One cell of a sheet, stretched over `rect`; a cell outside the sheet draws nothing and logs
    // once per sheet and cell.
    void DrawTextureCell(std::string_view sheet, int cell, Rect rect, engine::Color colour = engine::Color::White(),
                         float alpha = 1.0f);
    // Text in `area`, aligned by the style; wrapped at the area's width when the style wraps.
    void DrawText(std::string_view text, Rect area, const TextStyle& style, float alpha = 1.0f, float rotation = 0.0f);
    TextSize MeasureText(std::string_view text, const TextStyle& style, int wrapWidth = 0);
    // Replaces what was drawn so far under `rect` (inside the clip) with a blurred copy of itself,
    // tinted by `colour` (its alpha, times `alpha`, lays the copy over what it blurs). The blur mixes
    // the pixels within `radius` design pixels, those just outside the rect included, so that an
    // edge crossing the rect's border softens evenly; radius 0 draws the copy unblurred.
    void BlurBackdrop(Rect rect, float radius, engine::Color colour = engine::Color::White(), float alpha = 1.0f);

    // Clips drawing to `rect` (intersected with the clip already in force) until the matching PopClip.
    // Told of every drawing call that is not clipped away; none by default.
    void SetDrawListener(std::function<void(const DrawCall&)> listener) { drawListener = std::move(listener); }

    void PushClip(Rect rect);
    void PopClip();
    int ClipDepth() const { return static_cast<int>(clips.size()); }

    void Present();
    // What was drawn, in output pixels (a window's letter-box bars left out).
    std::optional<PixelPage> Capture() const;
    // Writes Capture() to a PNG file; false (with a log line) when it cannot.
    bool SaveScreenshot(const std::string& path) const;

    int DesignWidth() const { return designWidth; }
    int DesignHeight() const { return designHeight; }
    bool IsWindow() const { return window != nullptr; }
    TextRenderer& Text() { return *text; }
    FontSet& Fonts() { return *fonts; }

private:
    Canvas(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, int designWidth, int designHeight);
    void ApplyClip();
    // Draws src of `texture` into dst, turned about `pivot` (design pixels).
    void CopyPiece(SDL_Texture* texture, Rect source, Rect target, float rotation, float pivotX, float pivotY,
                   bool flipX, bool flipY);
    void DrawMissing(std::string_view name, Rect rect, const SpriteStyle& style);
    void Report(DrawCall call) const;

    struct SheetTexture {
        SDL_Texture* texture = nullptr;
        SheetInfo info;
    };

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    int designWidth = 0;
    int designHeight = 0;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<TextRenderer> text;
    std::vector<SDL_Texture*> pages;
    SDL_Texture* backdrop = nullptr;  // the blurred copy, reused while it is large enough
    int backdropWidth = 0;
    int backdropHeight = 0;
    std::map<std::string, SpriteInfo, std::less<>> sprites;
    std::map<std::string, SheetTexture, std::less<>> sheets;
    std::vector<Rect> clips;
    bool clippedAway = false;
    std::set<std::string, std::less<>> reportedSprites;
    std::set<std::pair<std::string, int>> reportedCells;
    bool reportedPop = false;
    bool reportedBackdrop = false;
    std::function<void(const DrawCall&)> drawListener;
};

}  // namespace render
