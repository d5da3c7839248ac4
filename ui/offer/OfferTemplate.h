#pragma once
// The continue offer's tree ("Panel_GameResult"), built by code: the dimmed game behind a cream card
// with the red "Game over" ribbon, the lost board, the balance with the shop's button, and the
// offer's buttons. GameResultPanel finds its parts by these paths.
//
//   Backdrop
//   Group_Fail/{Sprite_Background, Title/Label, picture, Question,
//               carat/bg/{icon, Label}, carat/Button_shop,
//               Button/Button_carat/{Label, carat/Label, cover},
//               Button/Button_ads/Btnimg/{Label, cover},
//               Button/Button_plus_carat/Btnimg/{Label, cover},
//               Button/Button_giveup/Label,
//               time_ad/Label}

#include <string_view>

namespace engine {
class Object;
}

namespace offer_template {

inline constexpr std::string_view kName = "Panel_GameResult";
// Under the shop (55), which the offer opens over itself, and above the game's bars.
inline constexpr int kDepth = 50;

inline constexpr std::string_view kFailGroup = "Group_Fail";
inline constexpr std::string_view kTitlePath = "Group_Fail/Title/Label";
inline constexpr std::string_view kCaratButton = "Group_Fail/Button/Button_carat";
inline constexpr std::string_view kPriceLabel = "Group_Fail/Button/Button_carat/carat/Label";
inline constexpr std::string_view kCaratCover = "Group_Fail/Button/Button_carat/cover";
inline constexpr std::string_view kAdButton = "Group_Fail/Button/Button_ads";
inline constexpr std::string_view kAdButtonImage = "Group_Fail/Button/Button_ads/Btnimg";
inline constexpr std::string_view kAdButtonCover = "Group_Fail/Button/Button_ads/Btnimg/cover";
inline constexpr std::string_view kPlusButton = "Group_Fail/Button/Button_plus_carat";
inline constexpr std::string_view kPlusButtonImage = "Group_Fail/Button/Button_plus_carat/Btnimg";
inline constexpr std::string_view kPlusButtonCover = "Group_Fail/Button/Button_plus_carat/Btnimg/cover";
inline constexpr std::string_view kGiveUpButton = "Group_Fail/Button/Button_giveup";
inline constexpr std::string_view kShopButton = "Group_Fail/carat/Button_shop";
inline constexpr std::string_view kBalanceLabel = "Group_Fail/carat/bg/Label";
inline constexpr std::string_view kBadge = "Group_Fail/time_ad";
inline constexpr std::string_view kBadgeLabel = "Group_Fail/time_ad/Label";

// The tree under `parent`, hidden until the offer opens.
engine::Object* Build(engine::Object* parent);

}  // namespace offer_template
