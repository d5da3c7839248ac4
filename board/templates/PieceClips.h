#pragma once
// What the pieces' and effects' animation clips do: each sampler poses the clip's object for a clip
// time. A clip that ends leaves its piece in its full look (opaque, at its own size), so that a piece
// is never left at a clip's start pose.

#include "platform/engine/Animation.h"

namespace engine {
class Object;
}

namespace brick_clips {
// "blockappear", "blockappear2": the body and its number fade in from nothing and grow to full size.
void Appear(engine::Object& brick, float time);
// "BrickDamage_2": a short shrink of the body, fully shown.
void Damage(engine::Object& brick, float time);
// "appear_block_*": the landing squash of every turn; `quarterTurned` for the bodies turned by 90
// degrees, whose screen height is their own x.
engine::Animation::Sampler LandingSquash(bool quarterTurned);
}  // namespace brick_clips

namespace item_clips {
// "itemappear2" on the item: its body fades in and grows (played backwards when it goes).
void Appear(engine::Object& item, float time);
// "Item_Ball" on the body: the pick-up swells and fades out.
void PickUp(engine::Object& body, float time);
// "appear_item_ball" on the body: a small bounce after a move.
void Landing(engine::Object& body, float time);
// "Item_X", "Item_Y" on a strike beam: the beam flashes and narrows away.
engine::Animation::Sampler StrikeBeam(bool horizontal, float length, float peakAlpha);
}  // namespace item_clips

namespace effect_clips {
// A beam across the board ("Block_X", "Block_Y") on the child "Beam": flashes, then narrows away.
engine::Animation::Sampler LineBlast(bool horizontal, float length);
// The stage start ("ingame_fx_start") on the children "Ring_1", "Ring_2": rings that spread from the
// launcher and fade, one after the other.
engine::Animation::Sampler SpreadingRings(float length);
// The game-over bombs ("Block_3bomb") on the child "Flash": a flash along the last line that fades.
engine::Animation::Sampler FadingFlash(float length, float peakAlpha);
// The brick's missile-plus glow on the effect's own sprite: it swells and fades.
engine::Animation::Sampler FadingGlow(float length);
// The brick-pass banner: its label and the backing sprite of its parent fade in, stay, fade out.
engine::Animation::Sampler Banner(float length, float backingAlpha);
}  // namespace effect_clips
