#pragma once
// The help pages' pictures: small scenes of the game drawn with the game's own pieces (bricks,
// balls, items, the guide's dots and the icons of the boosters), one per page, inside a frame of
// kPictureWidth x kPictureHeight centred on the node.

namespace engine {
class Object;
}

namespace help_pages {

inline constexpr float kPictureWidth = 540.0f;
inline constexpr float kPictureHeight = 380.0f;

// Page 1 aiming and firing, 2 bricks and their numbers, 3 items, 4 boosters, 5 stars and the star
// bank, 6 the modes, 7 carats, 8 the turn cancel and the speed-up.
void BuildPicture(engine::Object* picture, int page);

}  // namespace help_pages
