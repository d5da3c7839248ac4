#pragma once
// The pause menu's tree, built by code on the game scene's node "Panel_GamePause" (paths from it):
//
//   Backdrop                         dims and blurs the board, takes the touches that miss the card
//   Group_Content/Sprite_Background  the cream card:
//       Header/Label                 the title
//       Label_stage                  the stage word and number (stage mode only)
//       Button_Sound/bgmObj          the sound switch (a toggle) with Btnimg (on) and img_off
//       Button_brickpass/bgmObj      the brick-pass switch (a toggle) with Btnimg (on) and img_off
//       Button_Resume, Button_Restart, Button_Home, Button_Help, Button_Share
//   Panel_exit                       the inner confirmation (its own UI panel with an alpha tween):
//       Sprite_Screen                dims the menu behind it and takes its touches
//       Group_Content                slides in (a position tween)
//           Sprite_Background/Label  the question
//           Sprite_Background/Button_ok, Button_cancel
//
// The tweens are built disabled; the menu plays them itself.

namespace engine {
class Object;
}

namespace pause_menu {

// Draw order: above the game's bars (10), below the popups (60) and the black cover (63 when
// leaving, 100 at the start).
inline constexpr int kMenuDepth = 50;
inline constexpr int kConfirmationDepth = 52;

// The card of Group_Content about its centre, the title ribbon standing out above it.
inline constexpr float kCardWidth = 600.0f;
inline constexpr float kCardHeight = 900.0f;
inline constexpr float kHeaderY = kCardHeight / 2.0f - 6.0f;
inline constexpr float kHeaderHeight = 88.0f;
inline constexpr float kMenuTop = kHeaderY + kHeaderHeight / 2.0f;
inline constexpr float kMenuBottom = -kCardHeight / 2.0f;

void Build(engine::Object& node);

}  // namespace pause_menu
