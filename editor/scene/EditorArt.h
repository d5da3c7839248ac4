#pragma once
// The pictures the level editor draws: its cells' bricks, bombs, items and turn bricks in the
// game's own look, the line-8 warning background, the eraser's finger and the rotation icon, and
// the few plain pieces its toolbar is made of.
//
// The editor turns a triangle picture to give its kind: at turn 0 the right angle is at the
// bottom left (LB), 90 bottom right (RB), 180 top right (RT), 270 top left (LT); the game paints its
// triangles with the right angle at the bottom right, so the editor mirrors them.

#include "platform/render/SpriteRecipe.h"

namespace render {
class FontSet;
}

namespace editor_art {

// `glyphs` (may be null) is handed to the game's art, whose badges the editor does not use.
render::SpriteRecipes EditorArt(render::FontSet* glyphs = nullptr);

}  // namespace editor_art
