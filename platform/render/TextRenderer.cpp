/*
 * Lays out coloured, wrapped text in several font faces and turns it into SDL textures, which are
 * kept in a cache that drops the least recently used. A request goes through `Block`, which looks
 * up text and style and calls `Compose` on a miss. `Compose` parses the colour codes, has
 * `LayText` split paragraphs into lines of cells, renders each piece of one face and colour,
 * blends the pieces into one image and uploads it. `Lines` shares the layout steps but stops
 * before drawing. Measuring and drawing cut lines into the same pieces, which keeps widths and
 * pictures in agreement.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/TextMarkup.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/LineBreaks.h"
#include "platform/text/Localization.h"
#include "platform/text/Utf8.h"

namespace render {

// Packs as 0xRRGGBBAA, with red in the top byte. Cache keys use this form, so colours that round
// to the same bytes share an entry.
std::uint32_t PackColour(engine::Color colour) {
    auto byte = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return byte(colour.r) << 24 | byte(colour.g) << 16 | byte(colour.b) << 8 | byte(colour.a);
}

namespace {

// One code point with the index of its font face (-1 until `ChooseFaces` has run) and of the run
// that gives its colour.
struct Cell {
    char32_t codePoint;
    int face;
    int run;
};

// Cells are in drawing order, left to right, also for right-to-left text; the width is in pixels.
struct Line {
    std::vector<Cell> cells;
    int width = 0;
};

// The no-break space is not listed, so it is neither trimmed at a break nor left out of a line's
// width.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Calls `piece(begin, end)` for each stretch of cells of one face and one colour run.
template <typename PieceFunction>
void ForEachPiece(const std::vector<Cell>& cells, std::size_t begin, std::size_t end, PieceFunction piece) {
    while (begin < end) {
        std::size_t stop = begin + 1;
        while (stop < end && cells[stop].face == cells[begin].face && cells[stop].run == cells[begin].run) ++stop;
        piece(begin, stop);
        begin = stop;
    }
}

std::string PieceText(const std::vector<Cell>& cells, std::size_t begin, std::size_t end) {
    std::u32string piece;
    for (std::size_t index = begin; index < end; ++index) piece += cells[index].codePoint;
    return text::EncodeUtf8(piece);
}

// Widths as the pieces are drawn: each piece shaped by the font as a whole.
class LineMeasure {
public:
    LineMeasure(FontSet& fonts, int size) : fonts(fonts), size(size) {}

    int PieceWidth(const std::vector<Cell>& cells, std::size_t begin, std::size_t end) const {
        // A piece has one face, so its first cell speaks for all of it. Without a font the width
        // is 0.
        TTF_Font* font = fonts.Font(cells[begin].face, size, 0);
        int width = 0;
        if (font != nullptr) TTF_SizeUTF8(font, PieceText(cells, begin, end).c_str(), &width, nullptr);
        return width;
    }
    int Width(const std::vector<Cell>& cells, std::size_t begin, std::size_t end) const {
        int width = 0;
        ForEachPiece(cells, begin, end, [&](std::size_t from, std::size_t to) { width += PieceWidth(cells, from, to); });
        return width;
    }
    // The width of cells [begin, end) as a line shows them: trailing spaces hang past the edge, and a
    // right-to-left line held in reading order is drawn reversed.
    int LineWidth(const std::vector<Cell>& cells, std::size_t begin, std::size_t end, bool reversed) const {
        while (end > begin && IsSpace(cells[end - 1].codePoint)) --end;
        if (!reversed) return Width(cells, begin, end);
        // Picks the same cells from the far end: of 10 cells, the range 2 to 5 gives cells 4, 3,
        // 2. The order matters, as the font shapes each piece as a whole.
        std::vector<Cell> shown(cells.rbegin() + static_cast<long>(cells.size() - end),
                                cells.rbegin() + static_cast<long>(cells.size() - begin));
        return Width(shown, 0, shown.size());
    }

private:
    FontSet& fonts;
    int size;
};

// Fills lines greedily in reading order: up to the last place the script allows a break that still
// fits, else (one word wider than the line) up to the last cluster that fits.
std::vector<Line> BreakParagraph(const std::vector<Cell>& cells, const std::vector<bool>& breakBefore,
                                 const std::vector<bool>& cutBefore, int wrapWidth, bool reversed,
                                 const LineMeasure& measure) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t lineStart = 0;
    // Without a wrap width the loop is skipped and the whole paragraph becomes one line below.
    while (wrapWidth > 0 && lineStart < cells.size()) {
        std::size_t fitting = lineStart;  // the end of the longest line that fits, so far
        std::size_t end = lineStart + 1;
        for (; end <= cells.size(); ++end) {
            // The end of the paragraph always counts as a possible line end, whatever the break
            // table says.
            if (end < cells.size() && !breakBefore[end]) continue;
            if (measure.LineWidth(cells, lineStart, end, reversed) > wrapWidth) break;
            fitting = end;
        }
        if (end > cells.size()) break;  // the rest fits
        if (fitting == lineStart) {
            // No break fits: cut the word at the last cluster that does (one cluster at least).
            fitting = lineStart + 1;
            while (fitting < end && !cutBefore[fitting]) ++fitting;
            // `end` is the first break that was too wide, so the cut lies before it. With cells of
            // 10 pixels each and a wrap width of 35, cuts at 2 and 3 fit, 4 needs 40, and the line
            // takes 3 cells. The first cluster is taken even if too wide, otherwise the outer loop
            // would never advance.
            for (std::size_t cut = fitting + 1; cut < end; ++cut) {
                if (!cutBefore[cut]) continue;
                if (measure.LineWidth(cells, lineStart, cut, reversed) > wrapWidth) break;
                fitting = cut;
            }
        }
        ranges.emplace_back(lineStart, fitting);
        lineStart = fitting;
    }
    // Adds the rest that fits. An empty paragraph still gets one empty line, so blank lines keep
    // their height.
    if (lineStart < cells.size() || ranges.empty()) ranges.emplace_back(lineStart, cells.size());

    std::vector<Line> lines;
    for (auto [begin, end] : ranges) {
        Line line;
        line.cells.assign(cells.begin() + static_cast<long>(begin), cells.begin() + static_cast<long>(end));
        const bool broken = end < cells.size();  // spaces at a break hang past the edge
        while (broken && !line.cells.empty() && IsSpace(line.cells.back().codePoint)) line.cells.pop_back();
        // Turned back into drawing order only after trimming, because the spaces at the break are
        // last in reading order.
        if (reversed) std::reverse(line.cells.begin(), line.cells.end());
        // Measured again on the final cells, since this width decides the block's width and the
        // alignment.
        line.width = measure.Width(line.cells, 0, line.cells.size());
        lines.push_back(std::move(line));
    }
    return lines;
}

// The faces of a paragraph's cells: marks stay with the face of their letter, neutral characters
// (digits, spaces) with the face of the text around them.
void ChooseFaces(std::vector<Cell>& cells, const std::vector<bool>& clusterStart, const FontSet& fonts) {
    int face = -1;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const char32_t codePoint = cells[index].codePoint;
        // A mark leaves its letter's face only if that face has no glyph for it; the face chosen
        // then carries on to the cells that follow.
        if (!clusterStart[index] && fonts.HasGlyph(face, codePoint)) {
            cells[index].face = face;
            continue;
        }
        // A neutral character at the very start has no face before it and is chosen like any
        // other.
        face = IsNeutral(codePoint) && face >= 0 ? fonts.FaceFor(codePoint, face) : fonts.FaceFor(codePoint);
        cells[index].face = face;
    }
}

// One paragraph (the text between two line breaks) laid into lines.
std::vector<Line> LayParagraph(std::vector<Cell> cells, int wrapWidth, const FontSet& fonts,
                               const LineMeasure& measure) {
    std::u32string visual;
    for (const Cell& cell : cells) visual += cell.codePoint;
    // Most labels (numbers, short words) are one line of letters without marks: each its own cluster.
    const bool plain = std::all_of(visual.begin(), visual.end(), [](char32_t c) { return c < 0x300; });
    text::BreakPoints visualPoints;
    // The shortcut skips the break search: without wrapping the line breaks are not used, and
    // there are no combining marks below U+0300.
    if (wrapWidth <= 0 && plain) {
        visualPoints.lineBreakBefore.assign(visual.size(), false);
        visualPoints.clusterStart.assign(visual.size(), true);
    } else {
        visualPoints = text::FindBreakPoints(visual);
    }
    // Must run before the cells are reversed below, as `clusterStart` is indexed in visual order.
    ChooseFaces(cells, visualPoints.clusterStart, fonts);
    // Without wrapping, a right-to-left line can stay as it came, already in visual order.
    if (wrapWidth <= 0 || !text::ArabicShaper::ReadsRightToLeft(visual)) {
        return BreakParagraph(cells, visualPoints.lineBreakBefore, visualPoints.clusterStart, wrapWidth, false, measure);
    }
    // A right-to-left line arrives in visual order: its breaks are those of the reading order, and
    // a cut between clusters is one in the visual order, seen from the other end.
    const std::size_t count = cells.size();
    const text::BreakPoints readingPoints = text::FindBreakPoints(text::ArabicShaper::ReadingOrder(visual));
    std::vector<bool> cutBefore(count, false);
    // A cut before reading cell `index` lies between visual cells `count - index - 1` and `count -
    // index`. With 5 cells, index 2 looks at visual cluster start 3. Index 0 stays false and is
    // not asked for, as a line holds at least one cell.
    for (std::size_t index = 1; index < count; ++index) cutBefore[index] = visualPoints.clusterStart[count - index];
    std::reverse(cells.begin(), cells.end());
    return BreakParagraph(cells, readingPoints.lineBreakBefore, cutBefore, wrapWidth, true, measure);
}

// The lines of the runs' text, each paragraph laid on its own; none when a run is not UTF-8.
std::optional<std::vector<Line>> LayText(const std::vector<TextRun>& runs, int wrapWidth, const FontSet& fonts,
                                         const LineMeasure& measure) {
    std::vector<Line> lines;
    std::vector<Cell> paragraph;
    // A paragraph may span several runs, so a colour change does not end a line. Clearing after
    // the move gives the vector a known empty state for the next paragraph.
    auto layParagraph = [&] {
        for (Line& line : LayParagraph(std::move(paragraph), wrapWidth, fonts, measure)) lines.push_back(std::move(line));
        paragraph.clear();
    };
    for (int run = 0; run < static_cast<int>(runs.size()); ++run) {
        auto codePoints = text::DecodeUtf8(runs[run].text);
        if (!codePoints) return std::nullopt;
        for (char32_t codePoint : *codePoints) {
            // Dropped, so that a Windows line end counts as one break.
            if (codePoint == U'\r') continue;
            if (codePoint == U'\n') {
                layParagraph();
                continue;
            }
            paragraph.push_back({codePoint, -1, run});
        }
    }
    // The last paragraph has no line break after it. Text ending in a break therefore gets one
    // more, empty line.
    layParagraph();
    return lines;
}

// Lays a TTF surface (any format) over the image, its coverage times `alpha`.
void BlendSurface(Image& image, SDL_Surface* surface, int left, int top, float alpha) {
    // Converting first gives 32 bits per pixel, which the row cast below depends on.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (converted == nullptr) return;
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y) {
        // The pitch is in bytes and may be more than the width times four, hence the step on a
        // byte pointer.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) + y * converted->pitch);
        for (int x = 0; x < converted->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], converted->format, &r, &g, &b, &a);
            if (a == 0) continue;
            // The colour goes in opaque and the weight carries the transparency: coverage 128 at
            // alpha 0.5 blends at about 0.25.
            image.Blend(left + x, top + y, Rgba{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}, a / 255.0f * alpha);
        }
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
}

// Glyphs are rendered opaque, so that the colour's alpha acts once, in `BlendSurface`.
engine::Color WithFullAlpha(engine::Color colour) {
    colour.a = 1.0f;
    return colour;
}

// Goes through `PackColour` to share its clamping and rounding; each cast keeps the lowest byte.
SDL_Color ToSdl(engine::Color colour) {
    std::uint32_t packed = PackColour(colour);
    return {static_cast<Uint8>(packed >> 24), static_cast<Uint8>(packed >> 16), static_cast<Uint8>(packed >> 8),
            static_cast<Uint8>(packed)};
}

}  // namespace

// At least one entry is allowed, because `Block` returns a reference into the cache even for the
// text just composed.
TextRenderer::TextRenderer(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity)
    : renderer(renderer), fonts(fonts), capacity(std::max<std::size_t>(capacity, 1)) {}

// Has to run while the SDL renderer still exists, since destroying a renderer also frees its
// textures.
TextRenderer::~TextRenderer() { Clear(); }

// Ends the life of every block handed out by `Block`, textures included.
void TextRenderer::Clear() {
    for (auto& [key, entry] : cache) {
        if (entry.block.texture != nullptr) SDL_DestroyTexture(entry.block.texture);
    }
    cache.clear();
}

// The font choice is not part of the cache key, so blocks made under the former preference have to
// go when `PreferChineseHan` returns true. Runs before any lookup or layout.
void TextRenderer::FollowLanguage() {
    if (fonts.PreferChineseHan(text::CurrentLocalization().Language() == "CN")) Clear();
}

// The reference points into the cache: a later call may evict the entry, and `Clear` removes it,
// so use it before asking for the next block.
const TextBlock& TextRenderer::Block(std::string_view text, const TextStyle& style, int wrapWidth) {
    FollowLanguage();
    if (!style.wrap) wrapWidth = 0;
    // The view borrows the text, so a hit copies no string. An owning key is built only on a miss,
    // as the entry outlives the caller's text.
    KeyView view{text, style.size, PackColour(style.colour), style.outline, PackColour(style.outlineColour),
                 static_cast<int>(style.align), std::max(wrapWidth, 0), style.lineSpacing};
    // Without an outline its colour changes nothing; zeroing it lets such styles share one entry.
    if (style.outline <= 0) view.outlineColour = 0;
    ++useCounter;
    if (auto found = cache.find(view); found != cache.end()) {
        found->second.lastUse = useCounter;
        return found->second.block;
    }
    if (cache.size() >= capacity) EvictOldest();
    Key key{std::string(text), view.size, view.colour, view.outline, view.outlineColour, view.align,
            view.wrapWidth, view.lineSpacing};
    // A block that could not be drawn is stored as well, so the attempt and its warning are not
    // repeated on each call while the entry lasts.
    auto [placed, inserted] = cache.emplace(std::move(key), Entry{Compose(text, style, view.wrapWidth), useCounter});
    return placed->second.block;
}

// Scans the whole cache, which happens only on a miss with the cache full. Of entries last used at
// 7, 3 and 9, the one at 3 goes.
void TextRenderer::EvictOldest() {
    auto oldest = std::min_element(cache.begin(), cache.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    if (oldest == cache.end()) return;
    if (oldest->second.block.texture != nullptr) SDL_DestroyTexture(oldest->second.block.texture);
    cache.erase(oldest);
}

// Gives the lines as drawn, without colour codes; right-to-left lines are in visual order. Nothing
// is cached. The result is empty without a font, for a size of 0 or less, or for text that is not
// UTF-8, while empty text gives one empty line.
std::vector<std::string> TextRenderer::Lines(std::string_view text, const TextStyle& style, int wrapWidth) {
    FollowLanguage();
    std::vector<std::string> shown;
    if (!fonts.HasAnyFace() || style.size <= 0) return shown;
    const LineMeasure measure(fonts, style.size);
    const std::optional<std::vector<Line>> lines =
        LayText(ParseColourCodes(text, style.colour), style.wrap ? wrapWidth : 0, fonts, measure);
    if (!lines) return shown;
    for (const Line& line : *lines) shown.push_back(PieceText(line.cells, 0, line.cells.size()));
    return shown;
}

// Each early return gives back the block without a texture. None of them lies between rendering
// the first piece and the loop that frees the pieces.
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

    const LineMeasure measure(fonts, style.size);
    std::optional<std::vector<Line>> laid = LayText(runs, wrapWidth, fonts, measure);
    if (!laid) {
        logging::Warning("Render.Text > text is not UTF-8, not drawn: \"{0}\"", text);
        return block;
    }
    const std::vector<Line>& lines = *laid;

    // Every line takes the box of the reference face's line; glyphs may reach past it.
    TTF_Font* reference = fonts.Font(fonts.ReferenceFace(), style.size, 0);
    if (reference == nullptr) return block;
    const int lineAscent = TTF_FontAscent(reference);
    const int lineHeight = TTF_FontHeight(reference);
    int boxWidth = 0;
    for (const Line& line : lines) boxWidth = std::max(boxWidth, line.width);
    const int lineCount = static_cast<int>(lines.size());
    boxWidth += outline * 2;
    // Spacing counts only between lines: 3 lines of 20 with spacing 4 and outline 2 make 60 + 8 +
    // 4 = 72.
    const int boxHeight = lineHeight * lineCount + style.lineSpacing * (lineCount - 1) + outline * 2;
    // Catches text of nothing but empty lines, and a negative line spacing that eats up the
    // height.
    if (boxWidth <= outline * 2 || boxHeight <= 0) return block;

    // The pieces' pictures, outlines of the whole block first, so that no outline covers a
    // neighbouring glyph's fill.
    struct Stamp {
        SDL_Surface* surface;
        int left;
        int top;
        float alpha;
    };
    std::vector<Stamp> stamps;
    // The ink bounds start as the box and only grow, so the texture covers the box and any glyph
    // that reaches past it.
    int inkLeft = 0, inkTop = 0, inkRight = boxWidth, inkBottom = boxHeight;
    // Pass 0 collects the outlines, pass 1 the fills; without an outline only pass 1 runs.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        int top = 0;
        for (const Line& line : lines) {
            // In a box 104 wide with outline 2, a line of 60 starts at 2, or at 22 when centred,
            // or at 42 when aligned right.
            int x = outline;
            if (style.align == HorizontalAlign::Centre) x = (boxWidth - line.width) / 2;
            if (style.align == HorizontalAlign::Right) x = boxWidth - outline - line.width;
            // All faces of a line share this baseline, whatever their own ascent.
            const int baseline = top + outline + lineAscent;
            ForEachPiece(line.cells, 0, line.cells.size(), [&](std::size_t begin, std::size_t end) {
                const Cell& first = line.cells[begin];
                TTF_Font* fill = fonts.Font(first.face, style.size, 0);
                TTF_Font* font = pass == 0 ? fonts.Font(first.face, style.size, outline) : fill;
                // Measured with the plain font in both passes, so that outline and fill advance
                // alike and stay on top of each other.
                const int pieceWidth = measure.PieceWidth(line.cells, begin, end);
                if (font != nullptr && fill != nullptr) {
                    engine::Color colour = pass == 0 ? style.outlineColour : runs[first.run].colour;
                    const std::string utf8 = PieceText(line.cells, begin, end);
                    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), ToSdl(WithFullAlpha(colour)));
                    if (surface != nullptr) {
                        // The outlined font's surface grows by the outline on every side.
                        const int shift = pass == 0 ? outline : 0;
                        // With baseline 20, ascent 16 and outline 2, the fill starts at 4 and its
                        // outline at 2. The ascent comes from the plain font in both passes, as
                        // the shift already allows for the outline.
                        Stamp stamp{surface, x - shift, baseline - TTF_FontAscent(fill) - shift, colour.a};
                        inkLeft = std::min(inkLeft, stamp.left);
                        inkTop = std::min(inkTop, stamp.top);
                        inkRight = std::max(inkRight, stamp.left + surface->w);
                        inkBottom = std::max(inkBottom, stamp.top + surface->h);
                        stamps.push_back(stamp);
                    }
                }
                // Advances even if the piece gave no picture, so the pieces after it keep their
                // measured places.
                x += pieceWidth;
            });
            top += lineHeight + style.lineSpacing;
        }
    }

    // Stamps are moved by the ink origin: with `inkLeft` at -3, a stamp at -3 lands in column 0.
    Image image(inkRight - inkLeft, inkBottom - inkTop);
    for (const Stamp& stamp : stamps) {
        BlendSurface(image, stamp.surface, stamp.left - inkLeft, stamp.top - inkTop, stamp.alpha);
        SDL_FreeSurface(stamp.surface);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return block;
    image.CopyInto(surface, 0, 0);
    block.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (block.texture == nullptr) {
        logging::Warning("Render.Text > cannot make a texture: {0}", SDL_GetError());
        return block;
    }
    // Blending is set explicitly, so that the transparent parts of the texture let the background
    // through.
    SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
    // Width and height are those of the layout box, not of the texture, so overhanging ink does
    // not shift the layout.
    block.width = boxWidth;
    block.height = boxHeight;
    block.lineCount = lineCount;
    // The texture's offset from the box corner, zero or negative; whoever draws the block has to
    // add it to the box position.
    block.textureX = inkLeft;
    block.textureY = inkTop;
    block.textureWidth = image.Width();
    block.textureHeight = image.Height();
    return block;
}

}  // namespace render
