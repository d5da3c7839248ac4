#pragma once
// The parts of the game's small cream cards that ask the player one thing (the consent form, the
// purchase confirmation): the dimmed, blurred game behind them that takes every touch that misses
// the card, the card itself growing in, its texts and its buttons.

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"

namespace card_parts {

// Text on the cream card.
inline constexpr engine::Color kInk{0.29f, 0.20f, 0.13f, 1.0f};

// The card grows in from this share of its size.
inline constexpr float kGrowFrom = 0.9f;

// The backdrop and the card of `width` x `height` under `root`; returns the card, centred.
engine::Object* BuildCard(engine::Object* root, float width, float height);
// The cream face of `width` x `height` on `card`, which takes the touches that land on it.
void Face(engine::Object* card, float width, float height);
// A label that shrinks its text into `width` x `height`.
ui::Label* Text(engine::Object* object, const std::string& text, int fontSize, engine::Color colour, float width,
                float height);
// A sliced button with an outlined white caption.
engine::Object* Button(engine::Object* parent, const char* name, const char* sprite, engine::Vec3 at, const char* caption,
                       float width, std::function<void()> onClick);

}  // namespace card_parts
