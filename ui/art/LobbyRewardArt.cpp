// The lobby's reward buttons: the free time bonus (a gift on a purple button, with its "free" tag
// while ready and its dark countdown tag while it waits) and the reward ad (a video on a green
// button while an ad can be shown, on a grey one while none can).

#include <cstdint>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"
#include "ui/art/IconArt.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

constexpr int kButtonPixels = 128;

void PaintRoundIconButton(Image& image, std::uint32_t colour, const char* icon) {
    PaintButton(image, Hex(colour), true);
    PaintIconAt(image, icon, kButtonPixels / 2.0f, kButtonPixels / 2.0f - 4.0f, 76.0f);
}

}  // namespace

void AddLobbyRewardArt(RecipeTable& add) {
    add("lobby_bonus_face", kButtonPixels, kButtonPixels, {}, [](Image& image) { PaintRoundIconButton(image, 0x9B6BF2, "icon_gift"); });
    // The tags are drawn at their own size: a sliced pill this short shows its seams.
    add("lobby_bonus_tag", 132, 38, {}, [](Image& image) {
        PaintPanel(image, 17, Paint::Vertical(Hex(0xFFE27A), Hex(0xFFB31F), 0, 38), Hex(0xC98510), 2, 2);
    });
    add("lobby_bonus_timer", 132, 38, {}, [](Image& image) {
        PaintPanel(image, 17, Paint::Flat(Hex(0x1B2033, 0.92f)), Hex(0x4A5578), 2, 2);
    });
    add("lobby_ad_on", kButtonPixels, kButtonPixels, {}, [](Image& image) { PaintRoundIconButton(image, 0x34C759, "icon_ad"); });
    add("lobby_ad_off", kButtonPixels, kButtonPixels, {}, [](Image& image) { PaintRoundIconButton(image, 0x8A929C, "icon_ad"); });
}

}  // namespace art
