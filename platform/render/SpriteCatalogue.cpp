/*
 * Paints the recipes of a table into memory and packs the resulting sprites into square atlas
 * pages; each sheet gets a page of its own. All the work happens in the constructor: it first
 * paints the valid sprites, then places them shelf by shelf and writes page and position back into
 * their entries, then paints the sheets cell by cell. The lookups afterwards only read these maps
 * and pages. A bad row costs only itself, as it is logged and the rest of the table still loads.
 */
#include "platform/render/SpriteCatalogue.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/log/Log.h"
#include "platform/render/Image.h"

namespace render {

namespace {

// Transparent pixels between packed sprites, so that smooth scaling never bleeds a neighbour in.
constexpr int kPadding = 2;

// Clamps before scaling, so a channel outside 0 to 1 cannot spill into its neighbour's bits.
// Halves round up: 0.5 becomes 127.5 and then 128.
std::uint32_t ToArgb(const Rgba& pixel) {
    auto byte = [](float value) { return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return byte(pixel.a) << 24 | byte(pixel.r) << 16 | byte(pixel.g) << 8 | byte(pixel.b);
}

// Overwrites without blending and checks no bounds: the caller must pick a place where the whole
// image fits.
void CopyInto(PixelPage& page, const Image& image, int left, int top) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            page.argb[static_cast<std::size_t>(top + y) * page.width + left + x] = ToArgb(image.At(x, y));
        }
    }
}

PixelPage EmptyPage(int width, int height) {
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0u)};
}

}  // namespace

SpriteCatalogue::SpriteCatalogue(const SpriteRecipes& table) {
    const std::vector<SpriteRecipe>& recipes = table.sprites;
    std::vector<Image> images;
    images.reserve(recipes.size());
    for (const SpriteRecipe& recipe : recipes) {
        if (sprites.count(recipe.name) != 0 || recipe.width <= 0 || recipe.height <= 0 ||
            recipe.width + 2 * kPadding > kPageSize || recipe.height + 2 * kPadding > kPageSize) {
            logging::Error("Render.Sprites > bad or repeated table row {0}", recipe.name);
            // The empty placeholder keeps `images` index for index with `recipes`, which the
            // packing below relies on.
            images.emplace_back();
            continue;
        }
        Image image(recipe.width, recipe.height);
        recipe.paint(image);
        images.push_back(std::move(image));
        // Page and position are filled in by the packing pass, once the order of placement is
        // known.
        sprites.emplace(recipe.name, SpriteInfo{0, 0, 0, recipe.width, recipe.height, recipe.border});
        names.push_back(recipe.name);
    }

    // Shelf packing, tallest first, so that rows waste little height.
    std::vector<std::size_t> order(recipes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps table order among equal heights, so the same table gives the same
    // atlas.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return images[a].Height() > images[b].Height(); });
    int x = kPadding;
    int y = kPadding;
    int shelfHeight = 0;
    for (std::size_t index : order) {
        const Image& image = images[index];
        if (image.IsEmpty()) continue;
        if (pages.empty()) pages.push_back(EmptyPage(kPageSize, kPageSize));
        // The padding on both sides counts: on a 2048 page a sprite 2044 wide just fits, as 2 +
        // 2044 + 2 is not above 2048.
        if (x + image.Width() + kPadding > kPageSize) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        // Heights only fall from here on, so a sprite can run out of page only when it opens a new
        // shelf.
        if (y + image.Height() + kPadding > kPageSize) {
            pages.push_back(EmptyPage(kPageSize, kPageSize));
            x = kPadding;
            y = kPadding;
            shelfHeight = 0;
        }
        CopyInto(pages.back(), image, x, y);
        // The name is sure to be found, because rejected and repeated rows left an empty image and
        // were skipped above.
        SpriteInfo& info = sprites.find(recipes[index].name)->second;
        info.page = static_cast<int>(pages.size()) - 1;
        info.x = x;
        info.y = y;
        x += image.Width() + kPadding;
        shelfHeight = std::max(shelfHeight, image.Height());
    }

    for (const SheetRecipe& recipe : table.sheets) {
        if (sheets.count(recipe.name) != 0 || recipe.columns <= 0 || recipe.rows <= 0 || recipe.cellWidth <= 0 ||
            recipe.cellHeight <= 0) {
            logging::Error("Render.Sprites > bad or repeated sheet row {0}", recipe.name);
            continue;
        }
        SheetInfo info{recipe.columns, recipe.rows, recipe.cellWidth, recipe.cellHeight};
        PixelPage page = EmptyPage(recipe.columns * recipe.cellWidth, recipe.rows * recipe.cellHeight);
        for (int cell = 0; cell < info.CellCount(); ++cell) {
            Image image(recipe.cellWidth, recipe.cellHeight);
            recipe.paint(image, cell);
            // With 4 columns, cell 5 lands in column 1 of row 1.
            Rect place = info.Cell(cell);
            CopyInto(page, image, static_cast<int>(place.x), static_cast<int>(place.y));
        }
        sheets.emplace(recipe.name, info);
        sheetPixels.emplace(recipe.name, std::move(page));
        sheetNames.push_back(recipe.name);
    }
}

// Null for an unknown name; otherwise a pointer into the map, owned by the catalogue.
const SpriteInfo* SpriteCatalogue::Find(std::string_view name) const {
    auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : &found->second;
}

const SheetInfo* SpriteCatalogue::FindSheet(std::string_view name) const {
    auto found = sheets.find(name);
    return found == sheets.end() ? nullptr : &found->second;
}

// An unknown name gives a shared page of zero size, so the reference is valid either way.
const PixelPage& SpriteCatalogue::SheetPixels(std::string_view name) const {
    static const PixelPage none;
    auto found = sheetPixels.find(name);
    return found == sheetPixels.end() ? none : found->second;
}

std::uint32_t SpriteCatalogue::SpritePixel(std::string_view name, int x, int y) const {
    const SpriteInfo* info = Find(name);
    // Checked against the sprite's size, not the page's, so that a neighbour in the atlas is not
    // read by mistake.
    if (info == nullptr || x < 0 || y < 0 || x >= info->width || y >= info->height) return 0;
    const PixelPage& page = pages[info->page];
    return page.argb[static_cast<std::size_t>(info->y + y) * page.width + info->x + x];
}

}  // namespace render
