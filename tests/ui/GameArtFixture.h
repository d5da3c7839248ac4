#pragma once
// One catalogue of the game's art for the whole test program (painting it takes a moment).

#include "platform/render/FontSet.h"
#include "platform/render/SpriteCatalogue.h"
#include "tests/platform/render/RenderFixture.h"
#include "ui/art/GameArt.h"

namespace art {

inline const render::SpriteCatalogue& GameCatalogue() {
    static const render::SpriteCatalogue catalogue = [] {
        render::FontSet glyphs;
        return render::SpriteCatalogue(GameArt(&glyphs));
    }();
    return catalogue;
}

}  // namespace art
