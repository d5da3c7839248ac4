#pragma once
// Turns label texts into textures: colour codes into runs, each run into pieces of one font by
// script, lines broken at "\n" and (when asked) at the wrap width where each script allows it, each
// line aligned in the block. Pieces are shaped by the font library (Thai marks stacked, Devanagari
// conjuncts joined), and every width is that of the shaped piece, so a text measures as wide as it
// is drawn. Every line is as tall as the Latin face's line at the size, whatever its script: the
// tall marks of some fonts reach past the block's box into the texture's margin instead of making
// the text measure taller (and shrink to fit). A composed block is cached by everything that
// changes its pixels (text, size, colour, outline, alignment, wrap width), so an unchanged label
// costs one look-up per frame; alpha is applied when the block is drawn and never re-renders it.
// Arabic arrives shaped and in visual order: its lines are filled in reading order (the first words
// on the first line) and drawn as given. Han characters are drawn in the Chinese style while the
// player's language is Chinese.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/FontSet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace render {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 24;  // pixels
    engine::Color colour = engine::Color::White();
    int outline = 0;  // pixels around each glyph, 0 for none
    engine::Color outlineColour = engine::Color::Black();
    HorizontalAlign align = HorizontalAlign::Centre;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = false;    // break lines that are wider than the area
    int lineSpacing = 0;  // extra pixels between lines
};

struct TextBlock {
    SDL_Texture* texture = nullptr;  // null for a text that draws nothing
    int width = 0;   // the box the text is laid out and measured in
    int height = 0;
    int lineCount = 0;
    // Where the texture's top left lies from the box's (zero or less), and its size.
    int textureX = 0;
    int textureY = 0;
    int textureWidth = 0;
    int textureHeight = 0;
};

class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity = 512);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The block of `text` in `style`, wrapped at `wrapWidth` pixels when the style wraps.
    const TextBlock& Block(std::string_view text, const TextStyle& style, int wrapWidth);

    // The lines `text` is laid into as the block draws them (colour codes left out, each line left
    // to right), for questions about where it breaks.
    std::vector<std::string> Lines(std::string_view text, const TextStyle& style, int wrapWidth);

    std::size_t CachedCount() const { return cache.size(); }
    // How many blocks were composed so far; a cached block is not composed again.
    int ComposeCount() const { return composeCount; }
    void Clear();

private:
    struct Key {
        std::string text;
        int size;
        std::uint32_t colour;
        int outline;
        std::uint32_t outlineColour;
        int align;
        int wrapWidth;
        int lineSpacing;
    };
    struct KeyView {
        std::string_view text;
        int size;
        std::uint32_t colour;
        int outline;
        std::uint32_t outlineColour;
        int align;
        int wrapWidth;
        int lineSpacing;
    };
    struct KeyOrder {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.size, a.colour, a.outline, a.outlineColour, a.align, a.wrapWidth, a.lineSpacing) <
                           std::tie(b.size, b.colour, b.outline, b.outlineColour, b.align, b.wrapWidth, b.lineSpacing) ||
                   (std::tie(a.size, a.colour, a.outline, a.outlineColour, a.align, a.wrapWidth, a.lineSpacing) ==
                        std::tie(b.size, b.colour, b.outline, b.outlineColour, b.align, b.wrapWidth, b.lineSpacing) &&
                    std::string_view(a.text) < std::string_view(b.text));
        }
    };
    struct Entry {
        TextBlock block;
        std::uint64_t lastUse = 0;
    };

    TextBlock Compose(std::string_view text, const TextStyle& style, int wrapWidth);
    void EvictOldest();
    // Follows the player's language for the Han style; a change empties the cache.
    void FollowLanguage();

    SDL_Renderer* renderer;
    FontSet& fonts;
    std::size_t capacity;
    std::map<Key, Entry, KeyOrder> cache;
    std::uint64_t useCounter = 0;
    int composeCount = 0;
};

// 0xRRGGBBAA of a colour, each channel rounded to a byte.
std::uint32_t PackColour(engine::Color colour);

}  // namespace render
