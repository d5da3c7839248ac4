/*
 * Puts together the editor's picture list from recipes of the game's art and one icon of its own.
 * It indexes the game's recipes by name, copies some unchanged, wraps the triangles' painters so
 * that they come out mirrored, copies others under an editor name, and adds the rotation icon
 * last. The list holds copies, so it stays usable after the game's list is gone.
 */
#include "editor/scene/EditorArt.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/ShapePainter.h"
#include "ui/art/ArtShapes.h"
#include "ui/art/GameArt.h"

namespace editor_art {

namespace {

using namespace render;
using namespace render::shapes;

// The game's recipes the editor draws as they are.
constexpr std::array kGamePictures = {
    "brick_1",        "brick_2",        "brick_8",        "brick_lock_6",   "brick_lock_0",   "brick_warning",
    "brick_item_A_2", "brick_item_A_3", "brick_item_A_4", "brick_item_A_5", "brick_item_B_2", "brick_item_B_3",
    "brick_item_B_4", "brick_item_B_5", "item_plus1",     "tool_brick_turn_1", "tool_brick_turn_2",
    "tool_brick_turn_3", "tool_brick_turn_4", "white", "button_grey", "button_blue", "button_green",
    "button_orange", "button_purple"};

// The game's triangles, mirrored so that turn 0 is the LB kind.
constexpr std::array kTriangles = {"brick_5_1", "brick_8_1", "brick_lock_6_1", "brick_lock_0_1"};

// Editor names drawn with a game recipe of another name.
constexpr std::array<std::pair<const char*, const char*>, 2> kRenamed = {{
    {"Finger", "lobby_finger"},        // the eraser: the game's pointing hand
    {"Bluishgreen_A01", "brick_2"},    // the other plain brick: the game's bluish green tier
}};

// Swaps in place up to half the width. In a row of 5 pixels, 0 changes with 4 and 1 with 3, while
// the middle one stays.
void MirrorLeftRight(Image& image) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width() / 2; ++x) std::swap(image.At(x, y), image.At(image.Width() - 1 - x, y));
    }
}

// Rotation mode: a white circular arrow on a blue disc.
void PaintRotateIcon(Image& image) {
    ShapePainter painter(image);
    painter.Fill(Circle(32, 32, 30), Paint::Vertical(Hex(0x5AA0FF), Hex(0x2F6FD6), 2, 62));
    painter.Stroke(Circle(32, 32, 30), 2.0f, Paint::Flat(Hex(0x1D4A94)));
    Shape arrow = Arc(32, 32, 17, 6, 40, 330);
    // The arrow head sits at angle 40, where the arc begins, so the two angles have to change
    // together.
    const Point tip = art::OnCircle(32, 32, 17, 40);
    // Head and arc are joined into one shape and filled once, which leaves no seam between them.
    arrow = Union(arrow, Polygon({{tip.x - 9, tip.y - 1}, {tip.x + 9, tip.y - 1}, {tip.x, tip.y + 11}}, 0.8f));
    painter.Fill(arrow, Paint::Flat(art::White()));
}

}  // namespace

render::SpriteRecipes EditorArt(render::FontSet* glyphs) {
    const render::SpriteRecipes game = art::GameArt(glyphs);
    // The map points into `game`, so it is valid only while that list exists unchanged. If a name
    // occurs twice, emplace keeps the first recipe.
    std::map<std::string_view, const SpriteRecipe*> byName;
    for (const SpriteRecipe& recipe : game.sprites) byName.emplace(recipe.name, &recipe);
    auto gameRecipe = [&](std::string_view name) -> const SpriteRecipe* {
        auto found = byName.find(name);
        // A missing picture is logged and the callers skip it, so the rest of the list is still
        // built.
        if (found == byName.end()) logging::Error("Editor.Art > the game has no picture \"{0}\"", std::string(name));
        return found == byName.end() ? nullptr : found->second;
    };

    render::SpriteRecipes recipes;
    for (const char* name : kGamePictures) {
        if (const SpriteRecipe* recipe = gameRecipe(name)) recipes.sprites.push_back(*recipe);
    }
    for (const char* name : kTriangles) {
        if (const SpriteRecipe* recipe = gameRecipe(name)) {
            SpriteRecipe mirrored = *recipe;
            // The painter is captured by value because `recipe` points into the local list, which
            // no longer exists when the picture is painted after the return. The mirrored recipe
            // keeps the game's name; these names are absent from kGamePictures, so each is added
            // once.
            mirrored.paint = [paint = recipe->paint](Image& image) {
                paint(image);
                MirrorLeftRight(image);
            };
            recipes.sprites.push_back(std::move(mirrored));
        }
    }
    for (const auto& [editorName, gameName] : kRenamed) {
        if (const SpriteRecipe* recipe = gameRecipe(gameName)) {
            SpriteRecipe renamed = *recipe;
            // Only the copy is renamed; "brick_2" therefore appears under its own name and under
            // the editor's.
            renamed.name = editorName;
            recipes.sprites.push_back(std::move(renamed));
        }
    }
    // The size must stay 64 by 64, as the painter uses fixed coordinates around the middle at 32,
    // 32.
    recipes.sprites.push_back({"ingame_clear_icon_re", 64, 64, {}, PaintRotateIcon});
    return recipes;
}

}  // namespace editor_art
