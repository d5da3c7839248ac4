#pragma once
// The pictures of the game's own house ads: a piece of a game in play (numbered bricks, the ball
// at the launcher and its aiming dots), the game's name and its invitation to play. The full-screen
// ads and both banners are built from these pieces, so every house ad looks like the same game.

#include <string>

#include "platform/engine/Math.h"

namespace engine {
class Object;
}

namespace house_ad {

// The game's colours in its ads.
inline constexpr engine::Color kNight{0.07f, 0.09f, 0.18f, 1.0f};    // the ads' background
inline constexpr engine::Color kGold{1.0f, 0.78f, 0.24f, 1.0f};      // the name and the "Ad" badge
inline constexpr engine::Color kInkOnGold{0.23f, 0.14f, 0.02f, 1.0f};

// The banners' opaque background inside a thin gold rim.
engine::Object* AddBackground(engine::Object* parent, float width, float height, int depth);
// A board `width` x `height` with `rows` rows of bricks at its top and the ball aiming up at them.
engine::Object* AddBoardScene(engine::Object* parent, engine::Vec3 at, float width, float height, int rows, int depth);
// "QELVO" in the gold of the game's name, `fontSize` high.
engine::Object* AddGameName(engine::Object* parent, engine::Vec3 at, int fontSize, int depth);
// A line of white text `width` wide.
engine::Object* AddLine(engine::Object* parent, const std::string& name, const std::string& text, engine::Vec3 at,
                        int fontSize, float width, int depth, engine::Color colour = engine::Color::White());
// The green button that invites the player to play; touchable.
engine::Object* AddPlayButton(engine::Object* parent, const std::string& caption, engine::Vec3 at, float width,
                              float height, int fontSize, int depth);
// The small gold "Ad" badge every ad carries.
engine::Object* AddAdBadge(engine::Object* parent, engine::Vec3 at, int depth);

// What a click on a house ad does: the game's store page opens (the setting "store.appUrl").
void OpenStorePage();

}  // namespace house_ad
