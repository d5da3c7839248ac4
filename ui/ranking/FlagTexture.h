#pragma once
// The ranking's flags: a texture over the flag sheet ("flag", 16 x 16 cells), and which flag a
// number shows. Flags 1..193 are countries; 255 is "no country", and so is every other number (a
// server or an old profile may hand any integer).

#include "ui/art/GameArt.h"

namespace engine {
class Object;
}
namespace ui {
class Texture;
}

namespace flag_texture {

inline constexpr int kFirstFlag = 1;
inline constexpr int kLastFlag = 193;
inline constexpr int kNoFlag = art::kNoFlagCell;

// `flag` when it is a country or kNoFlag, else kNoFlag.
int Shown(int flag);
// A texture of `width` x `height` on `object` with the sheet's 256 cells, showing no flag yet.
ui::Texture* Add(engine::Object* object, float width, float height);
// Shows Shown(flag).
void Show(ui::Texture& texture, int flag);

}  // namespace flag_texture
