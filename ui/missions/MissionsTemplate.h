#pragma once
// The missions panel's tree ("Panel_dailymission"), built by code: a cream card over the dimmed
// game with its title and close button, two tab toggles over an underline, and each tab's five
// rows. AchieveMentPanel finds its parts by these paths.
//
//   Backdrop
//   Group_Content/{Title, Button_Close,
//                  Sprite_Background/{btn_dailymission, btn_Achievements}/on/{cover, img_notice},
//                  Sprite_Background/line,
//                  Grid_Item1/Drag contents/Group_1..5, Grid_Item2/Drag contents/Group_1..5}
//   each row: badge, Label_Name, gauge/{bar, Label}, Labe_Background/{cover, catat, Label}, cover

#include <array>
#include <string_view>

namespace engine {
class Object;
}

namespace missions_template {

inline constexpr std::array<std::string_view, 2> kTogglePaths{"Group_Content/Sprite_Background/btn_dailymission",
                                                              "Group_Content/Sprite_Background/btn_Achievements"};
// Under a toggle.
inline constexpr std::string_view kTabIconPath = "on";
inline constexpr std::string_view kTabCoverPath = "on/cover";
inline constexpr std::string_view kTabNoticePath = "on/img_notice";

inline constexpr std::string_view kUnderlinePath = "Group_Content/Sprite_Background/line";
inline constexpr std::array<std::string_view, 2> kGridPaths{"Group_Content/Grid_Item1", "Group_Content/Grid_Item2"};
// Under a list: "Group_1" .. "Group_5".
inline constexpr std::string_view kRowsPath = "Drag contents";
inline constexpr std::string_view kClosePath = "Group_Content/Button_Close";

// Under a row.
inline constexpr std::string_view kClaimPath = "Labe_Background";
inline constexpr std::string_view kGaugeBarPath = "gauge/bar";
inline constexpr std::string_view kGaugeLabelPath = "gauge/Label";
inline constexpr std::string_view kRowCoverPath = "cover";
inline constexpr std::string_view kClaimCoverPath = "Labe_Background/cover";
inline constexpr std::string_view kRewardLabelPath = "Labe_Background/Label";
inline constexpr std::string_view kCaratPath = "Labe_Background/catat";

// The tab underline's two pictures: the daily tab's lights its left half.
inline constexpr std::string_view kDailyUnderline = "qelvo_mission_tap_2_line";
inline constexpr std::string_view kAchievementsUnderline = "qelvo_mission_tap_1_line";

// Draw order: with the popups, below the reward popup that opens over it.
inline constexpr int kDepth = 57;
// The tab toggles' group: a number of their own, so that no other screen's tabs switch with them.
inline constexpr int kTabGroup = 0x4D495353;

// The tree under `parent`, inactive: the panel shows it when it opens.
engine::Object* Build(engine::Object* parent);

}  // namespace missions_template
