// The pictures only the popups use: the loading overlays' spinner and the reward's burst of light.

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

void AddPopupArt(RecipeTable& add) {
    // White, so that the overlay's colour tints it; the head of the arc is its brightest part.
    add("popup_spinner", 96, 96, {}, [](Image& image) {
        ShapePainter painter(image);
        for (int piece = 0; piece < 10; ++piece) {
            const float from = -90.0f + piece * 30.0f;
            painter.Fill(Arc(48, 48, 34, 10, from, from + 24.0f), Paint::Flat(White(0.25f + 0.075f * piece)));
        }
    });
    add("popup_reward_glow", 256, 256, {}, [](Image& image) {
        ShapePainter painter(image);
        for (int ray = 0; ray < 12; ++ray) {
            const float at = ray * 30.0f;
            painter.Fill(Polygon({{128, 128}, OnCircle(128, 128, 126, at - 6.0f), OnCircle(128, 128, 126, at + 6.0f)}, 0),
                         Paint::Flat(Hex(0xFFE9A8, 0.35f)));
        }
        painter.Fill(Circle(128, 128, 52), Paint::Flat(Hex(0xFFF4D0, 0.55f)));
    });
}

}  // namespace art
