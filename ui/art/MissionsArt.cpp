// The missions panel's pictures: its progress gauge, the cover, badge and check of a claimed row,
// and the tabs' notice dot. (The tabs' underline is with the other screens' art.)

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"
#include "ui/art/IconArt.h"

namespace art {

using namespace render;
using namespace render::shapes;

void AddMissionsArt(RecipeTable& add) {
    // A warm track sunk into the cream row; the bar's border is small so that one step of thirty
    // still draws as a round-ended bar.
    add("qelvo_mission_gauge_bg", 64, 36, {12, 12, 12, 12}, [](Image& image) {
        PaintPanel(image, 14, Paint::Vertical(Hex(0xC9B08A), Hex(0xDCC7A5), 0, 36), Hex(0xAE9068), 2, 1);
    });
    add("qelvo_mission_gauge_bar", 32, 26, {6, 6, 6, 6}, [](Image& image) {
        PaintPanel(image, 6, Paint::Vertical(Hex(0x8EE35E), Hex(0x3FAE2A), 2, 24), Hex(0x2E8B1F), 1.2f, 1);
        ShapePainter(image).Fill(RoundedRect(5, 5, 22, 4, 2), Paint::Flat(White(0.45f)));
    });
    add("qelvo_mission_cover", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        PaintPanel(image, 18, Paint::Flat(Hex(0xFFF8EA, 0.72f)), Hex(0xD9C7A6, 0.9f), 2);
    });
    // The claimed row's badge over its claim button: opaque, so the reward under it does not show.
    add("qelvo_mission_done", 96, 88, {28, 28, 28, 28}, [](Image& image) {
        PaintPanel(image, 26, Paint::Vertical(Hex(0xF1FAEA), Hex(0xD6F0C6), 0, 88), Hex(0x6FBF4A), 3);
    });
    add("qelvo_mission_stamp", 80, 80, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Circle(40, 40, 37), Paint::Flat(Hex(0x2E8B1F)));
        painter.Fill(Circle(40, 40, 33), Paint::Vertical(Hex(0x7ED957), Hex(0x3FAE2A), 8, 72));
        PaintIconAt(image, "icon_check", 40, 40, 50);
    });
    add("qelvo_mission_notice", 36, 36, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Circle(18, 18, 17), Paint::Flat(White()));
        painter.Fill(Circle(18, 18, 13), Paint::Vertical(Hex(0xFF7A6E), Hex(0xE0352B), 5, 31));
    });
}

}  // namespace art
