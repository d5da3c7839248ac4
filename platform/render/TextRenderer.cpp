#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/TextMarkup.h"
#include "platform/text/Utf8.h"

namespace render {

std::uint32_t PackColour(engine::Color colour) {
    auto byte = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return byte(colour.r) << 24 | byte(colour.g) << 16 | byte(colour.b) << 8 | byte(colour.a);
}

namespace {

struct Cell {
    char32_t codePoint;
    int face;
    int run;
    int advance;
};

struct Line {
    std::vector<Cell> cells;
    int width = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) { return ScriptOf(c) == Script::Japanese || ScriptOf(c) == Script::Hangul; }
// Marks that close what stands before them never begin a line: the word before goes down with them.
bool ClosesText(char32_t c) {
    constexpr std::u32string_view closers = U".,!?:;)]}%\u3001\u3002\uFF01\uFF1F\uFF09\u300D\u300F";
    return closers.find(c) != std::u32string_view::npos;
}

int Advance(TTF_Font* font, char32_t codePoint) {
    int advance = 0;
    if (font == nullptr || TTF_GlyphMetrics32(font, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        return 0;
    }
    return advance;
}

int Width(const std::vector<Cell>& cells) {
    int width = 0;
    for (const Cell& cell : cells) width += cell.advance;
    return width;
}

// Greedy breaking: at the last space or no-space-script character that fits, else before the
// character that overflows.
std::vector<Line> BreakLines(const std::vector<Cell>& cells, int wrapWidth) {
    std::vector<Line> lines(1);
    for (const Cell& cell : cells) {
        if (cell.codePoint == U'\n') {
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        line.cells.push_back(cell);
        line.width += cell.advance;
        if (wrapWidth <= 0 || line.width <= wrapWidth || line.cells.size() == 1 || IsSpace(cell.codePoint)) continue;
        std::size_t breakAt = 0;  // cells [breakAt, end) move to the next line
        for (std::size_t index = line.cells.size() - 1; index > 0; --index) {
            char32_t before = line.cells[index - 1].codePoint;
            char32_t at = line.cells[index].codePoint;
            if ((IsSpace(before) || BreaksAnywhere(before) || BreaksAnywhere(at)) && !ClosesText(at)) {
                breakAt = index;
                break;
            }
        }
        if (breakAt == 0) breakAt = line.cells.size() - 1;
        Line next;
        next.cells.assign(line.cells.begin() + static_cast<long>(breakAt), line.cells.end());
        line.cells.resize(breakAt);
        while (!line.cells.empty() && IsSpace(line.cells.back().codePoint)) line.cells.pop_back();
        line.width = Width(line.cells);
        next.width = Width(next.cells);
        lines.push_back(std::move(next));
    }
    return lines;
}

// Lays a TTF surface (any format) over the image, its coverage times `alpha`.
void BlendSurface(Image& image, SDL_Surface* surface, int left, int top, float alpha) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (converted == nullptr) return;
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) + y * converted->pitch);
        for (int x = 0; x < converted->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], converted->format, &r, &g, &b, &a);
            if (a == 0) continue;
            image.Blend(left + x, top + y, Rgba{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}, a / 255.0f * alpha);
        }
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
}

engine::Color WithFullAlpha(engine::Color colour) {
    colour.a = 1.0f;
    return colour;
}

SDL_Color ToSdl(engine::Color colour) {
    std::uint32_t packed = PackColour(colour);
    return {static_cast<Uint8>(packed >> 24), static_cast<Uint8>(packed >> 16), static_cast<Uint8>(packed >> 8),
            static_cast<Uint8>(packed)};
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity)
    : renderer(renderer), fonts(fonts), capacity(std::max<std::size_t>(capacity, 1)) {}

TextRenderer::~TextRenderer() { Clear(); }

void TextRenderer::Clear() {
    for (auto& [key, entry] : cache) {
        if (entry.block.texture != nullptr) SDL_DestroyTexture(entry.block.texture);
    }
    cache.clear();
}

const TextBlock& TextRenderer::Block(std::string_view text, const TextStyle& style, int wrapWidth) {
    if (!style.wrap) wrapWidth = 0;
    KeyView view{text, style.size, PackColour(style.colour), style.outline, PackColour(style.outlineColour),
                 static_cast<int>(style.align), std::max(wrapWidth, 0), style.lineSpacing};
    if (style.outline <= 0) view.outlineColour = 0;
    ++useCounter;
    if (auto found = cache.find(view); found != cache.end()) {
        found->second.lastUse = useCounter;
        return found->second.block;
    }
    if (cache.size() >= capacity) EvictOldest();
    Key key{std::string(text), view.size, view.colour, view.outline, view.outlineColour, view.align,
            view.wrapWidth, view.lineSpacing};
    auto [placed, inserted] = cache.emplace(std::move(key), Entry{Compose(text, style, view.wrapWidth), useCounter});
    return placed->second.block;
}

void TextRenderer::EvictOldest() {
    auto oldest = std::min_element(cache.begin(), cache.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    if (oldest == cache.end()) return;
    if (oldest->second.block.texture != nullptr) SDL_DestroyTexture(oldest->second.block.texture);
    cache.erase(oldest);
}

TextBlock TextRenderer::Compose(std::string_view text, const TextStyle& style, int wrapWidth) {
    ++composeCount;
    TextBlock block;
    if (text.empty() || style.size <= 0) return block;
    if (!fonts.HasAnyFace()) {
        logging::Warning("Render.Text > no font: \"{0}\" not drawn", text);
        return block;
    }
    std::vector<TextRun> runs = ParseColourCodes(text, style.colour);
    int outline = std::clamp(style.outline, 0, 16);

    std::vector<Cell> cells;
    int face = -1;
    for (int run = 0; run < static_cast<int>(runs.size()); ++run) {
        auto codePoints = text::DecodeUtf8(runs[run].text);
        if (!codePoints) {
            logging::Warning("Render.Text > text is not UTF-8, not drawn: \"{0}\"", text);
            return block;
        }
        for (char32_t codePoint : *codePoints) {
            if (codePoint == U'\r') continue;
            if (codePoint == U'\n') {
                cells.push_back({codePoint, face, run, 0});
                continue;
            }
            // Neutral characters (digits, spaces) stay in the face of the text around them.
            face = IsNeutral(codePoint) && face >= 0 ? fonts.FaceFor(codePoint, face) : fonts.FaceFor(codePoint);
            cells.push_back({codePoint, face, run, Advance(fonts.Font(face, style.size, 0), codePoint)});
        }
    }
    std::vector<Line> lines = BreakLines(cells, wrapWidth);

    struct LineMetrics {
        int ascent = 0;
        int height = 0;
    };
    std::vector<LineMetrics> metrics(lines.size());
    int blockWidth = 0;
    int blockHeight = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::vector<int> faces;
        for (const Cell& cell : lines[index].cells) faces.push_back(cell.face);
        if (faces.empty()) faces.push_back(0);
        for (int used : faces) {
            TTF_Font* font = fonts.Font(used, style.size, 0);
            if (font == nullptr) continue;
            metrics[index].ascent = std::max(metrics[index].ascent, TTF_FontAscent(font));
            metrics[index].height = std::max(metrics[index].height, TTF_FontHeight(font));
        }
        blockWidth = std::max(blockWidth, lines[index].width);
        blockHeight += metrics[index].height + (index > 0 ? style.lineSpacing : 0);
    }
    blockWidth += outline * 2;
    blockHeight += outline * 2;
    if (blockWidth <= outline * 2 || blockHeight <= 0) return block;

    Image image(blockWidth, blockHeight);
    // Outlines of the whole block first, so that no outline covers a neighbouring glyph's fill.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        int top = 0;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const Line& line = lines[index];
            int x = outline;
            if (style.align == HorizontalAlign::Centre) x = (blockWidth - line.width) / 2;
            if (style.align == HorizontalAlign::Right) x = blockWidth - outline - line.width;
            std::size_t start = 0;
            while (start < line.cells.size()) {
                std::size_t end = start;
                std::u32string piece;
                while (end < line.cells.size() && line.cells[end].face == line.cells[start].face &&
                       line.cells[end].run == line.cells[start].run) {
                    piece += line.cells[end].codePoint;
                    ++end;
                }
                const Cell& first = line.cells[start];
                TTF_Font* fill = fonts.Font(first.face, style.size, 0);
                TTF_Font* font = pass == 0 ? fonts.Font(first.face, style.size, outline) : fill;
                std::string utf8 = text::EncodeUtf8(piece);
                int pieceWidth = 0;
                if (fill != nullptr) TTF_SizeUTF8(fill, utf8.c_str(), &pieceWidth, nullptr);
                if (font != nullptr && fill != nullptr) {
                    engine::Color colour = pass == 0 ? style.outlineColour : runs[first.run].colour;
                    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), ToSdl(WithFullAlpha(colour)));
                    if (surface != nullptr) {
                        int y = top + outline + metrics[index].ascent - TTF_FontAscent(fill);
                        // The outlined font's surface grows by the outline on every side.
                        int shift = pass == 0 ? outline : 0;
                        BlendSurface(image, surface, x - shift, y - shift, colour.a);
                        SDL_FreeSurface(surface);
                    }
                }
                x += pieceWidth;
                start = end;
            }
            top += metrics[index].height + style.lineSpacing;
        }
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return block;
    image.CopyInto(surface, 0, 0);
    block.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (block.texture == nullptr) {
        logging::Warning("Render.Text > cannot make a texture: {0}", SDL_GetError());
        return block;
    }
    SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
    block.width = blockWidth;
    block.height = blockHeight;
    block.lineCount = static_cast<int>(lines.size());
    return block;
}

}  // namespace render
