#pragma once
// BallSkinButtons: the balls tab's thirty buttons, built by code under the tab's page, one row per
// family (top to bottom) and one column per size (smallest on the left), the block centred on the
// page's origin:
//
//   Drag contents/Group_Item<family + 1>/Button_<size>   collider and button: the press
//     ani             the part that pops when its skin is chosen (animation clip kSelectClip)
//       slot          the tile
//       ball          the skin's ball, drawn with the game's ball sprite, larger the larger the size
//       img           the price: tag, carat and "300"
//       possession    the tick of an owned skin
//       use           the frame and the "In use" tag of the skin in use
//
// Every mark starts hidden. Drags on a button scroll the nearest scroll view above the page.

namespace engine {
class Object;
}

namespace ball_skin_buttons {

inline constexpr const char* kSelectClip = "ani_select";
inline constexpr float kColumnPitch = 120.0f;
inline constexpr float kRowPitch = 126.0f;

void Build(engine::Object& page);

}  // namespace ball_skin_buttons
