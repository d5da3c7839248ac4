/*
 * Draws through one SDL renderer that targets either a window or a surface in memory. Sprites,
 * sheet cells and text take the same path: leave early when nothing can show, report to the
 * listener, set the tint on a texture, then let CopyPiece hand the rectangles to SDL. The clip
 * stack and the clippedAway flag derived from it are shared by the drawing methods, so changes to
 * the stack are followed by ApplyClip. UseCatalogue has to run before sprites or cells can be
 * found by name. BlurBackdrop and Capture read finished pixels back, so they depend on what was
 * drawn before them.
 */
#include "platform/render/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/render/BoxBlur.h"

namespace render {

namespace {

Uint8 ToByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// SDL keeps these modulations on the texture, and many sprites share one page, so the tint must be
// set again before each draw or the last sprite's tint would carry over. The two alphas multiply:
// 0.5 and 0.5 give 0.25, sent as 64.
void ApplyTint(SDL_Texture* texture, engine::Color colour, float alpha) {
    SDL_SetTextureColorMod(texture, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
    SDL_SetTextureAlphaMod(texture, ToByte(colour.a * alpha));
}

// The caller owns the returned texture. Null means an empty page, which is not logged, or a
// texture SDL could not make, which is.
SDL_Texture* Upload(SDL_Renderer* renderer, const PixelPage& page) {
    if (page.width <= 0 || page.height <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
    if (texture == nullptr) {
        logging::Error("Render.Canvas > cannot make a {0}x{1} texture: {2}", page.width, page.height, SDL_GetError());
        return nullptr;
    }
    // The pitch is in bytes: rows follow each other without padding, four bytes to a pixel, so
    // argb must hold width x height values.
    SDL_UpdateTexture(texture, nullptr, page.argb.data(), page.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

std::unique_ptr<Canvas> Canvas::OpenOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        logging::Error("Render.Canvas > offscreen size {0}x{1} refused", width, height);
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        logging::Error("Render.Canvas > cannot make the offscreen surface: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        logging::Error("Render.Canvas > no software renderer: {0}", SDL_GetError());
        // A software renderer does not own its surface, so the surface is freed by hand here, and
        // after the renderer in the destructor.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Canvas>(new Canvas(nullptr, renderer, surface, width, height));
}

std::unique_ptr<Canvas> Canvas::OpenWindow(const WindowOptions& options) {
    if (options.designWidth <= 0 || options.designHeight <= 0) return nullptr;
    // SDL counts these initialisations. Each success needs one SDL_QuitSubSystem, made on the
    // failure paths below or, once a Canvas exists, by its destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logging::Warning("Render.Canvas > no display for a window: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Portrait: as large as the desktop's usable height allows, never above the design size.
    int width = options.designWidth;
    int height = options.designHeight;
    SDL_Rect usable{};
    // When the desktop cannot be measured, the window simply opens at the design size.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
        // One factor serves both axes, so the window keeps the design's proportions. With a share
        // of 0.5 on a usable 1920 x 1280, a 720 x 1280 design has the candidates 1, 0.5 and 1.33;
        // the smallest wins and the window is 360 x 640.
        float scale = std::min({1.0f, usable.h * options.desktopShare / options.designHeight,
                                usable.w * options.desktopShare / options.designWidth});
        width = std::max(1, static_cast<int>(options.designWidth * scale));
        height = std::max(1, static_cast<int>(options.designHeight * scale));
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        logging::Warning("Render.Canvas > cannot open a window: {0}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A machine without accelerated rendering still gets a window, drawn in software.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        logging::Warning("Render.Canvas > no renderer for the window: {0}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The design size is passed on, not the window's size: drawing stays in design pixels however
    // large the window turns out or is resized.
    return std::unique_ptr<Canvas>(new Canvas(window, renderer, nullptr, options.designWidth, options.designHeight));
}

Canvas::Canvas(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, int designWidth, int designHeight)
    : window(window), renderer(renderer), surface(surface), designWidth(designWidth), designHeight(designHeight) {
    // SDL now scales and centres design coordinates on the output. BlurBackdrop and Capture have
    // to undo this mapping, since they work in output pixels.
    SDL_RenderSetLogicalSize(renderer, designWidth, designHeight);
    // This mode governs filled rectangles, not textures; without it FillRect would ignore alpha
    // and paint solid colour.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    fonts = std::make_unique<FontSet>();
    text = std::make_unique<TextRenderer>(renderer, *fonts);
}

// Teardown runs against the order of creation. Textures belong to the renderer and must go while
// it lives, and the text renderer, which was given that renderer, goes first. The surface or
// window it draws on goes last.
Canvas::~Canvas() {
    text.reset();
    if (backdrop != nullptr) SDL_DestroyTexture(backdrop);
    for (SDL_Texture* page : pages) SDL_DestroyTexture(page);
    for (auto& [name, sheet] : sheets) SDL_DestroyTexture(sheet.texture);
    SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Replaces everything loaded earlier. False means that at least one page or sheet failed to
// upload; the rest is still usable.
bool Canvas::UseCatalogue(const SpriteCatalogue& catalogue) {
    for (SDL_Texture* page : pages) SDL_DestroyTexture(page);
    for (auto& [name, sheet] : sheets) SDL_DestroyTexture(sheet.texture);
    pages.clear();
    sheets.clear();
    sprites.clear();
    bool complete = true;
    for (int index = 0; index < catalogue.PageCount(); ++index) {
        // A failed page keeps its place as a null entry, because sprites refer to pages by index
        // and a gap would shift those after it.
        pages.push_back(Upload(renderer, catalogue.Page(index)));
        complete = complete && pages.back() != nullptr;
    }
    for (const std::string& name : catalogue.Names()) {
        const SpriteInfo* info = catalogue.Find(name);
        // Sprites on a failed page are left out, so DrawSprite shows them as missing and can use
        // the page of a sprite it finds without a null check.
        if (info != nullptr && pages[info->page] != nullptr) sprites.emplace(name, *info);
    }
    for (const std::string& name : catalogue.SheetNames()) {
        SDL_Texture* texture = Upload(renderer, catalogue.SheetPixels(name));
        complete = complete && texture != nullptr;
        if (texture != nullptr) sheets.emplace(name, SheetTexture{texture, *catalogue.FindSheet(name)});
    }
    return complete;
}

bool Canvas::HasSprite(std::string_view name) const { return sprites.find(name) != sprites.end(); }

// The clip is lifted for the clear and then restored from the stack, so a Clear between PushClip
// and PopClip leaves the clip in force. It works even when the current clip is empty, and is not
// reported to the listener.
void Canvas::Clear(engine::Color colour) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a));
    SDL_RenderClear(renderer);
    ApplyClip();
}

// The call is taken by value so that the clip can be filled in here. Its name is only a view of
// the caller's text, so a listener that keeps calls must copy the string.
void Canvas::Report(DrawCall call) const {
    if (!drawListener) return;
    if (!clips.empty()) call.clip = clips.back();
    drawListener(call);
}

void Canvas::FillRect(Rect rect, engine::Color colour, float alpha) {
    if (clippedAway || rect.IsEmpty()) return;
    Report({DrawCall::Kind::Fill, {}, rect, {}, 0.0f, colour, alpha, false});
    // The listener was given the colour's alpha and the inherited alpha apart; they are multiplied
    // only here, for SDL.
    SDL_SetRenderDrawColor(renderer, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a * alpha));
    SDL_FRect target{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(renderer, &target);
}

// The source is rounded to whole texels because SDL takes it in integers, while the target keeps
// its fractions. The texture's tint must already be set.
void Canvas::CopyPiece(SDL_Texture* texture, Rect source, Rect target, float rotation, float pivotX, float pivotY,
                       bool flipX, bool flipY) {
    if (source.IsEmpty() || target.IsEmpty()) return;
    SDL_Rect from{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                  static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
    // A thin slice can round away: a 10-pixel sprite filled to 0.04 has a source 0.4 wide, which
    // becomes 0, and nothing is drawn.
    if (from.w <= 0 || from.h <= 0) return;
    SDL_FRect to{target.x, target.y, target.width, target.height};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (rotation == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer, texture, &from, &to);
        return;
    }
    // SDL measures the pivot from the target's own corner, and it may lie outside the piece. For a
    // rect from x 100 to 200 with its centre at 150, a piece starting at 180 gets -30, so all
    // pieces turn together about one point.
    SDL_FPoint pivot{pivotX - target.x, pivotY - target.y};
    // SDL turns clockwise on a y-down screen; the game turns counter-clockwise.
    SDL_RenderCopyExF(renderer, texture, &from, &to, -static_cast<double>(rotation), &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

void Canvas::DrawMissing(std::string_view name, Rect rect, const SpriteStyle& style) {
    if (reportedSprites.find(name) == reportedSprites.end()) {
        // The name is remembered before logging, so a sprite missing in every frame gives one line
        // and not a flood.
        reportedSprites.emplace(name);
        logging::Warning("Render.Canvas > no sprite named \"{0}\"; drawn as a magenta box", name);
    }
    Report({DrawCall::Kind::Sprite, name, rect, {}, style.rotation, style.colour, style.alpha, true});
    const auto listener = std::exchange(drawListener, nullptr);  // one call, reported once
    // The style's alphas are folded into one argument, since the magenta's own alpha is 1; the
    // placeholder thus fades with its widget. It is not rotated.
    FillRect(rect, engine::Color(1.0f, 0.0f, 1.0f, 1.0f), style.alpha * style.colour.a);
    drawListener = listener;
}

void Canvas::DrawSprite(std::string_view name, Rect rect, const SpriteStyle& style) {
    if (clippedAway || rect.IsEmpty()) return;
    auto found = sprites.find(name);
    if (found == sprites.end()) {
        DrawMissing(name, rect, style);
        return;
    }
    // Reported before the fill amount is looked at, so a listener also sees a gauge that is empty
    // and draws nothing.
    Report({DrawCall::Kind::Sprite, name, rect, {}, style.rotation, style.colour, style.alpha, false});
    const SpriteInfo& info = found->second;
    SDL_Texture* texture = pages[info.page];
    ApplyTint(texture, style.colour, style.alpha);
    const float left = static_cast<float>(info.x);
    const float top = static_cast<float>(info.y);
    const float width = static_cast<float>(info.width);
    const float height = static_cast<float>(info.height);
    // The pivot is the centre of the whole rect, even when only a part of it is drawn below, so a
    // partly filled sprite turns as the full one would.
    const float pivotX = rect.CentreX();
    const float pivotY = rect.CentreY();

    if (style.mode == SpriteMode::Filled) {
        float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        Rect source{left, top, width, height};
        Rect target = rect;
        // Source and target are cut by the same share, so the picture is cropped and not squeezed.
        // Vertical keeps the bottom: at 0.25, a picture 40 high is read from row 30 for 10 rows,
        // and a rect at y 100, 200 high, is filled from y 250 for 50.
        if (style.fillDirection == FillDirection::Horizontal) {
            source.width = width * amount;
            target.width = rect.width * amount;
        } else {
            source.y = top + height * (1.0f - amount);
            source.height = height * amount;
            target.y = rect.y + rect.height * (1.0f - amount);
            target.height = rect.height * amount;
        }
        // A clip is an upright rectangle and cannot follow a turned sprite, so a rotated gauge
        // falls through to the plain cropped copy.
        if (!info.border.IsEmpty() && style.rotation == 0.0f) {
            // A sliced gauge keeps its round ends: the whole sliced sprite, clipped to its share.
            SpriteStyle whole = style;
            whole.mode = SpriteMode::Sliced;
            PushClip(target);
            const auto listener = std::exchange(drawListener, nullptr);  // one call, reported once
            // The recursion goes one level deep, because the mode is now Sliced. If the share lies
            // outside the clip already in force, the inner call returns at once; PopClip must
            // still follow to keep the stack balanced.
            DrawSprite(name, rect, whole);
            drawListener = listener;
            PopClip();
            return;
        }
        CopyPiece(texture, source, target, style.rotation, pivotX, pivotY, style.flipX, style.flipY);
        return;
    }
    if (style.mode == SpriteMode::Simple || info.border.IsEmpty()) {
        CopyPiece(texture, {left, top, width, height}, rect, style.rotation, pivotX, pivotY, style.flipX, style.flipY);
        return;
    }

    // Nine pieces: corners unscaled, edges stretched along one axis, the middle along both; borders
    // shrink together when the rect is smaller than they are.
    const SliceBorder& border = info.border;
    // One factor serves both axes, so corners keep their shape. With borders of 20 and 20 in a
    // rect 30 wide it is 0.75: each border takes 15 and the middle has no width. The checks for a
    // positive sum also avoid dividing by zero.
    float shrink = 1.0f;
    if (border.left + border.right > 0) shrink = std::min(shrink, rect.width / static_cast<float>(border.left + border.right));
    if (border.top + border.bottom > 0) shrink = std::min(shrink, rect.height / static_cast<float>(border.top + border.bottom));
    // Four cuts bound three pieces on each axis. A sprite 60 wide with borders of 20 is cut at 0,
    // 20, 40 and 60; in a rect 200 wide those cuts land at 0, 20, 180 and 200, so only the middle
    // stretches.
    const float sourceColumns[4] = {0.0f, static_cast<float>(border.left), width - border.right, width};
    const float sourceRows[4] = {0.0f, static_cast<float>(border.top), height - border.bottom, height};
    const float targetColumns[4] = {0.0f, border.left * shrink, rect.width - border.right * shrink, rect.width};
    const float targetRows[4] = {0.0f, border.top * shrink, rect.height - border.bottom * shrink, rect.height};
    // The pieces meet on whole pixels: edges at a fraction of a pixel leave a thin seam between
    // them when the sprite is drawn scaled.
    float edgesX[4];
    float edgesY[4];
    // Each edge is rounded once and used by the pieces on both sides of it; rounding positions and
    // widths separately could open gaps or overlaps.
    for (int edge = 0; edge < 4; ++edge) {
        edgesX[edge] = std::round(rect.x + targetColumns[edge]);
        edgesY[edge] = std::round(rect.y + targetRows[edge]);
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect source{left + sourceColumns[column], top + sourceRows[row], sourceColumns[column + 1] - sourceColumns[column],
                        sourceRows[row + 1] - sourceRows[row]};
            // Pieces without width or height, such as the side of a missing border, are dropped by
            // CopyPiece.
            Rect target{edgesX[column], edgesY[row], edgesX[column + 1] - edgesX[column], edgesY[row + 1] - edgesY[row]};
            // A flipped sprite mirrors the pieces' places as well as each piece.
            if (style.flipX) target.x = rect.x + rect.width - (target.x - rect.x) - target.width;
            // For a rect at y 100, 200 high, a top piece 20 high moves from y 100 to 280, and
            // CopyPiece then flips the picture inside it.
            if (style.flipY) target.y = rect.y + rect.height - (target.y - rect.y) - target.height;
            CopyPiece(texture, source, target, style.rotation, pivotX, pivotY, style.flipX, style.flipY);
        }
    }
}

void Canvas::DrawTextureCell(std::string_view sheetName, int cell, Rect rect, engine::Color colour, float alpha) {
    if (clippedAway || rect.IsEmpty()) return;
    auto found = sheets.find(sheetName);
    if (found == sheets.end() || cell < 0 || cell >= found->second.info.CellCount()) {
        auto key = std::make_pair(std::string(sheetName), cell);
        // The insert succeeds only the first time for a sheet and cell, so the warning appears
        // once for each pair. The listener is not told of such a call.
        if (reportedCells.insert(key).second) {
            logging::Warning("Render.Canvas > sheet \"{0}\" has no cell {1}; nothing drawn", sheetName, cell);
        }
        return;
    }
    Report({DrawCall::Kind::TextureCell, sheetName, rect, {}, 0.0f, colour, alpha, false});
    SDL_Texture* texture = found->second.texture;
    ApplyTint(texture, colour, alpha);
    CopyPiece(texture, found->second.info.Cell(cell), rect, 0.0f, rect.CentreX(), rect.CentreY(), false, false);
}

void Canvas::DrawText(std::string_view content, Rect area, const TextStyle& style, float alpha, float rotation) {
    if (clippedAway || content.empty()) return;
    // The wrap width is rounded down so that wrapped lines are not given more room than the area
    // has.
    const TextBlock& block = text->Block(content, style, static_cast<int>(std::floor(area.width)));
    if (block.texture == nullptr) return;
    float x = area.x;
    if (style.align == HorizontalAlign::Centre) x = area.CentreX() - block.width * 0.5f;
    if (style.align == HorizontalAlign::Right) x = area.Right() - static_cast<float>(block.width);
    float y = area.y;
    if (style.vertical == VerticalAlign::Middle) y = area.CentreY() - block.height * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) y = area.Bottom() - static_cast<float>(block.height);
    // Whole pixels keep glyph edges sharp.
    Rect target{std::round(x), std::round(y), static_cast<float>(block.width), static_cast<float>(block.height)};
    // The listener gets the aligned text box, not the area passed in nor the larger picture copied
    // below.
    Report({DrawCall::Kind::Text, content, target, {}, rotation, style.colour, alpha, false});
    // The text colour has already gone to Block with the style, so the modulation stays neutral
    // and only the alpha is applied here. Fading a label therefore does not change what Block is
    // asked for.
    SDL_SetTextureColorMod(block.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(block.texture, ToByte(alpha));
    // The texture holds the glyphs that reach past the box too.
    const Rect picture{target.x + static_cast<float>(block.textureX), target.y + static_cast<float>(block.textureY),
                       static_cast<float>(block.textureWidth), static_cast<float>(block.textureHeight)};
    // The text turns about the centre of its area, not of its own box, so left-aligned text still
    // turns with the widget around it.
    CopyPiece(block.texture, {0, 0, picture.width, picture.height}, picture, rotation, area.CentreX(), area.CentreY(),
              false, false);
}

// Gives the layout box, without glyphs that reach past it. To match what DrawText will do, pass
// the area's width rounded down.
TextSize Canvas::MeasureText(std::string_view content, const TextStyle& style, int wrapWidth) {
    const TextBlock& block = text->Block(content, style, wrapWidth);
    return {block.width, block.height};
}

void Canvas::BlurBackdrop(Rect rect, float radius, engine::Color colour, float alpha) {
    if (clippedAway || rect.IsEmpty()) return;
    // Only what can show is read and blurred, as cost grows with the number of pixels; the
    // listener is still given the whole rect.
    Rect shown = Intersection(rect, {0.0f, 0.0f, static_cast<float>(designWidth), static_cast<float>(designHeight)});
    if (!clips.empty()) shown = Intersection(shown, clips.back());
    if (shown.IsEmpty()) return;
    Report({DrawCall::Kind::Backdrop, {}, rect, {}, 0.0f, colour, alpha, false});
    const float strength = std::clamp(colour.a * alpha, 0.0f, 1.0f);
    if (strength <= 0.0f) return;

    // The pixels are the renderer's output pixels: a window may show the design larger or smaller.
    SDL_Rect viewport{};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    if (scaleX <= 0.0f || scaleY <= 0.0f) return;
    // Edges round outwards so that partly covered pixels are included: at scale 0.5 with no
    // offset, design x 101 to 301 becomes output 50 to 151.
    const int left = std::clamp(static_cast<int>(std::floor((viewport.x + shown.x) * scaleX)), 0, outputWidth);
    const int top = std::clamp(static_cast<int>(std::floor((viewport.y + shown.y) * scaleY)), 0, outputHeight);
    const int right = std::clamp(static_cast<int>(std::ceil((viewport.x + shown.Right()) * scaleX)), 0, outputWidth);
    const int bottom = std::clamp(static_cast<int>(std::ceil((viewport.y + shown.Bottom()) * scaleY)), 0, outputHeight);
    if (right <= left || bottom <= top) return;
    // The radius is given in design pixels and the blur works in output pixels, so 12 at scale 0.5
    // becomes 6.
    const int reach = static_cast<int>(std::lround(std::max(0.0f, radius) * std::max(scaleX, scaleY)));
    // A margin around the rect, so that what lies just outside blurs in as it would behind glass.
    SDL_Rect read{std::max(0, left - reach), std::max(0, top - reach), 0, 0};
    read.w = std::min(outputWidth, right + reach) - read.x;
    read.h = std::min(outputHeight, bottom + reach) - read.y;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(read.w) * static_cast<std::size_t>(read.h));
    // Reading back makes SDL carry out the drawing queued so far, so the buffer holds everything
    // drawn before this call.
    if (SDL_RenderReadPixels(renderer, &read, SDL_PIXELFORMAT_ARGB8888, pixels.data(), read.w * 4) != 0) {
        if (!reportedBackdrop) logging::Warning("Render.Canvas > cannot read the backdrop to blur: {0}", SDL_GetError());
        reportedBackdrop = true;
        return;
    }
    BoxBlur::Apply(pixels, read.w, read.h, reach);
    // The tint is laid on here, and the copy made as opaque as a painted backdrop, so that an opaque
    // copy goes to the screen as a plain copy of pixels.
    const std::uint32_t red = ToByte(colour.r), green = ToByte(colour.g), blue = ToByte(colour.b);
    const bool tinted = red != 255 || green != 255 || blue != 255;
    for (std::uint32_t& pixel : pixels) {
        if (tinted) {
            // Adding 127 rounds to the nearest value: 200 tinted by 128 gives 25727 / 255, which
            // is 100. A tint of 255 leaves the channel as it was.
            const std::uint32_t r = (((pixel >> 16) & 0xFFu) * red + 127) / 255;
            const std::uint32_t g = (((pixel >> 8) & 0xFFu) * green + 127) / 255;
            const std::uint32_t b = ((pixel & 0xFFu) * blue + 127) / 255;
            pixel = (r << 16) | (g << 8) | b;
        }
        pixel |= 0xFF000000u;
    }

    const int width = right - left;
    const int height = bottom - top;
    // The texture grows on each axis and does not shrink: after 300 x 100, a request for 100 x 400
    // makes it 300 x 400, and both sizes then fit without a new texture.
    if (backdrop == nullptr || backdropWidth < width || backdropHeight < height) {
        if (backdrop != nullptr) SDL_DestroyTexture(backdrop);
        backdropWidth = std::max(width, backdropWidth);
        backdropHeight = std::max(height, backdropHeight);
        backdrop = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, backdropWidth,
                                     backdropHeight);
        if (backdrop == nullptr) {
            logging::Error("Render.Canvas > cannot make the backdrop texture: {0}", SDL_GetError());
            backdropWidth = backdropHeight = 0;
            return;
        }
    }
    const SDL_Rect used{0, 0, width, height};
    // Skips the margin, which was needed only for blurring. With 6 rows above, 6 pixels to the
    // left and rows of 113, the copy starts at 6 x 113 + 6 = 684. The pitch stays that of the full
    // row, so the margin is stepped over on every line.
    const std::uint32_t* first = pixels.data() + static_cast<std::size_t>(top - read.y) * read.w + (left - read.x);
    SDL_UpdateTexture(backdrop, &used, first, read.w * 4);
    const Uint8 opacity = ToByte(strength);
    SDL_SetTextureBlendMode(backdrop, opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(backdrop, 255, 255, 255);
    SDL_SetTextureAlphaMod(backdrop, opacity);
    // Goes back from the rounded output edges to design coordinates, so one texel lands on one
    // output pixel. Output 50 to 151 at scale 0.5 becomes 100 to 302, slightly past the rect asked
    // for; using that rect instead would resample the copy.
    const SDL_FRect target{left / scaleX - viewport.x, top / scaleY - viewport.y, width / scaleX, height / scaleY};
    SDL_RenderCopyF(renderer, backdrop, &used, &target);
}

void Canvas::PushClip(Rect rect) {
    // Each entry already holds the intersection with those below it, so the last one alone is the
    // clip in force. An empty result is pushed too, because its PopClip will come.
    clips.push_back(clips.empty() ? rect : Intersection(clips.back(), rect));
    ApplyClip();
}

void Canvas::PopClip() {
    if (clips.empty()) {
        if (!reportedPop) logging::Warning("Render.Canvas > PopClip without a PushClip; ignored");
        reportedPop = true;
        return;
    }
    clips.pop_back();
    ApplyClip();
}

void Canvas::ApplyClip() {
    // Reset first, so that leaving an empty clip lets drawing resume.
    clippedAway = false;
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const Rect& clip = clips.back();
    // Rounds outwards, so a clip from 10.4 to 20.2 covers pixels 10 to 21 and does not shave
    // partly covered ones.
    int left = static_cast<int>(std::floor(clip.x));
    int top = static_cast<int>(std::floor(clip.y));
    int right = static_cast<int>(std::ceil(clip.Right()));
    int bottom = static_cast<int>(std::ceil(clip.Bottom()));
    if (clip.IsEmpty() || right <= left || bottom <= top) {
        clippedAway = true;  // SDL treats an empty clip as none, so nothing is drawn by hand
        return;
    }
    SDL_Rect area{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer, &area);
}

// SDL does not promise that the back buffer survives this, so Capture and BlurBackdrop belong
// before it in a frame.
void Canvas::Present() { SDL_RenderPresent(renderer); }

std::optional<PixelPage> Canvas::Capture() const {
    SDL_Rect viewport{};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // The drawn area in output pixels; the read rect is given explicitly so that rounding of the
    // logical viewport can never read more than the buffer holds.
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    // The viewport is in design units, so the result follows the output's size: a 720 x 1280
    // design shown at half scale is captured as 360 x 640.
    SDL_Rect area{static_cast<int>(std::lround(viewport.x * scaleX)), static_cast<int>(std::lround(viewport.y * scaleY)),
                  static_cast<int>(std::lround(viewport.w * scaleX)), static_cast<int>(std::lround(viewport.h * scaleY))};
    area.x = std::clamp(area.x, 0, outputWidth);
    area.y = std::clamp(area.y, 0, outputHeight);
    // The position must be clamped first, since the room left for the size is counted from it.
    area.w = std::min(area.w, outputWidth - area.x);
    area.h = std::min(area.h, outputHeight - area.y);
    if (area.w <= 0 || area.h <= 0) return std::nullopt;
    PixelPage page{area.w, area.h, std::vector<std::uint32_t>(static_cast<std::size_t>(area.w) * area.h, 0u)};
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, page.argb.data(), area.w * 4) != 0) {
        logging::Warning("Render.Canvas > cannot read the screen: {0}", SDL_GetError());
        return std::nullopt;
    }
    return page;
}

bool Canvas::SaveScreenshot(const std::string& path) const {
    std::optional<PixelPage> page = Capture();
    if (!page) return false;
    // The surface borrows the page's memory instead of copying it, so the page must outlive it;
    // freeing the surface leaves those pixels alone.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(page->argb.data(), page->width, page->height, 32,
                                                            page->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (image == nullptr) {
        logging::Warning("Render.Canvas > screenshot {0} failed: {1}", path, SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(image, path.c_str()) == 0;
    if (!saved) logging::Warning("Render.Canvas > cannot write the screenshot {0}: {1}", path, IMG_GetError());
    SDL_FreeSurface(image);
    return saved;
}

}  // namespace render
