#pragma once
// The result screen's tree ("Prefab/UI/Panel_GameClear"), built by code on a 720 x 1280 design:
//
//   Panel_GameClear
//     Backdrop                                   dims the game and takes the touches that miss
//     GameClear
//       bg/gra_clear, bg/gra_fail                the light behind a clear or a loss
//       card                                     the cream card
//       mode_top/carat (Label), mode_top/package the balance (the shop) and the package shop
//       mode_top2/Button_Home, mode_top2/dailymission (img_notice)
//       mode_top2/img_clear                      the clear ribbon
//       mode_top2/mode_normal                    the stage view: fail, Label_stage,
//                                                star_bg/Star1..3/img, ranking (the rank summary)
//       mode_top2/mode_100ball                   Label_score/score
//       mode_top2/mode_classic                   Label_score/score, Label_bestscore/bestscore
//       right/stage                              the star bank: Gage, tween_reward_carat, Label_number
//       right/mode                               the mode gauge: Gage, tween_reward_carat
//       left/mode_bottom/normal                  Button_Next, Button_RePlay
//       bottom/Button_AD                         the +30-carat video: Background (pulse), Background/cover
//
// The buttons carry their handlers by name (GameClearPanel's OnClick... methods).

#include <string_view>

namespace engine {
class Object;
}

namespace game_clear_template {

inline constexpr int kDepth = 45;  // under the popups the screen opens
inline constexpr float kGaugeHeight = 34.0f;
// The clips of a new star: star 1 lands straight, stars 2 and 3 from the sides.
inline constexpr std::string_view kStarClip = "clear_star";
inline constexpr std::string_view kStarClipSides = "clear_star_LR";
inline constexpr float kStarClipSeconds = 0.3f;

// The tree under `parent`, with its GameClearPanel.
engine::Object* Build(engine::Object* parent);
// Registers "Prefab/UI/Panel_GameClear".
void Register();

}  // namespace game_clear_template
