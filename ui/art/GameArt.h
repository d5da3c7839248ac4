#pragma once
// The table of every sprite the game draws, each painted by code from a few shapes: names, pixel
// sizes, slice borders and painters in one place. The sprite catalogue paints the table once at
// start-up and packs it into atlas pages.
//
// Families (the names the game's code sets on its sprites):
//   bricks      "brick_<tier>", "brick_<tier>_1" (triangle), "brick_lock_<tier>", "brick_lock_<tier>_1"
//               (fixed), tier 1..8; "brick_lock_0", "brick_lock_0_1" (cannot break); "brick_warning"
//   bombs       "brick_item_A_2" vertical, "_3" horizontal, "_4" surround, "_5" both lines
//   items       "brick_item_B_2" .. "_5" (line strikes, spread), "item_plus1"
//   turn change "tool_brick_turn_1" closed, "_2" fixed closed, "_3" open, "_4" fixed open
//   balls       "ball_1" .. "ball_5", "ball_A_1" .. "ball_E_5" (skin, carried count)
//   board       "wall_side", "wall_top", "board_bg", "board_cover", "guide_dot", "white"
//   buttons     "button_<colour>", "button_circle_<colour>"; panels "panel_*", "gauge_*"
//   icons       "icon_*"; screens "qelvo_ingames_line_remove_20/30", "qelvo_intitle_stage_bg_1/2",
//               "qelvo_mission_tap_1_line/_2_line", "qelvo_ranking_bar_1/2/4"
//   game screen "qelvo_ingame_board" (sliced field), "qelvo_ingame_wallboard" (sliced frame, clear
//               inside: it lies over the fixed blocks), "qelvo_ingame_warning_9/_11", "qelvo_ingame_aim_dot"
//               (the guide's beam, the same at every height so it stretches), "qelvo_ingame_btn_*" (pause,
//               shop, ballplus, ballplus_ad, ballplus_get, damage, removeline, ballreturn, ballreset, cover),
//               "qelvo_ingame_ballreset_icon", "qelvo_ingame_star_on/_off", "qelvo_ingame_star_gage",
//               "qelvo_ingame_carat", "qelvo_ingame_line_fx", "qelvo_ingame_bar_angle", "qelvo_ingame_ballcount",
//               "qelvo_ingame_accel_arrow", "qelvo_ingame_accel", "qelvo_popup_bg", "qelvo_blank", "qelvo_black"
//   popups      "popup_spinner" (white, tinted by the overlay), "popup_reward_glow"
//   hit score   "saga_stage_num_0" .. "_9" (white, tinted by the hit's tier)
//   effects     "fx_glow", "fx_spark", "fx_ring", "fx_square", "fx_triangle" (white, tinted by the
//               particle or the effect)
//   start       "start_bg", "start_logo", "start_checkbox", "start_check", "start_scroll_track",
//               "start_scroll_thumb" (the start and title screens)
//   lobby       "lobby_finger" (the hint hand), "lobby_notice_dot", "lobby_more_games", "lobby_package"
//   stage map   "qelvo_intitle_stage_bg_1" (cleared), "_2" (current), "_off" (not yet available),
//               "qelvo_intitle_stage_lock", "qelvo_intitle_stage_glow", "qelvo_intitle_line", "_line_on",
//               "qelvo_intitle_map_ground"
//   ball skins  "shop_ball_slot", "shop_ball_price", "shop_ball_owned", "shop_ball_use" (clear inside),
//               "shop_ball_use_tag" (the shop's balls tab)
//   lobby       "lobby_bonus_face", "lobby_bonus_tag", "lobby_bonus_timer" (the time bonus),
//               "lobby_ad_on", "lobby_ad_off" (the reward-ad button)
//   settings    "icon_bell", "icon_bell_off", "icon_globe", "icon_cloud", "icon_trophy", "icon_share",
//               "icon_mail", "icon_shield", "setting_switch_on", "setting_switch_off"
//   result      "result_gra_clear", "result_gra_fail", "result_ribbon_clear", "result_ribbon_fail"
//   flags       the sheet "flag": 256 cells of 48x32; cell kNoFlagCell means "no flag"
// A triangle picture has its right angle at the bottom right; the other three kinds are the same
// picture turned by 90, 180 or 270 degrees. Each family is painted in its own source (ArtFamilies.h).

#include "platform/render/CatalogueSheet.h"
#include "platform/render/SpriteRecipe.h"

namespace render {
class FontSet;
}

namespace art {

// `glyphs` draws the few words on badges; without fonts the badges keep their shape only.
render::SpriteRecipes GameArt(render::FontSet* glyphs);

// The contact sheet of the game's art: every sprite, then the first flags and the no-flag cell.
render::CatalogueSheetLayout GameArtSheetLayout();

// The flag sheet's cell that means "no flag".
constexpr int kNoFlagCell = 255;

}  // namespace art
