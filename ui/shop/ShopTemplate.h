#pragma once
// The shop's tree ("Panel_Shop"), built by code: a cream card over the dimmed game with the balance,
// three tab toggles over an underline, and the three tabs' contents. ShopPanel finds its parts by
// these paths.
//
//   Backdrop
//   Group_Content/{Title, Button_Exit, carat/carat/Label,
//                  Sprite_Background/{btn_carat, btn_package, btn_ball}/icon/cover, Sprite_Background/img_line,
//                  Grid_Item1/{Drag contents/Group_Item1..7, Button_Restore},
//                  Grid_Item2/Drag contents/{Group_Item1, Group_Item2, Group_Item_OneTime},
//                  Grid_Item3 (the balls tab builds itself here)}
//   each entry: Button/{Labe_Background/Label_Cash, cover, Label_onetime, sale}

#include <array>
#include <string_view>

namespace engine {
class Object;
}

namespace shop_template {

inline constexpr std::string_view kBalancePath = "Group_Content/carat/carat/Label";
inline constexpr std::array<std::string_view, 3> kTogglePaths{"Group_Content/Sprite_Background/btn_carat",
                                                              "Group_Content/Sprite_Background/btn_package",
                                                              "Group_Content/Sprite_Background/btn_ball"};
inline constexpr std::string_view kUnderlinePath = "Group_Content/Sprite_Background/img_line";
inline constexpr std::array<std::string_view, 3> kContentPaths{"Group_Content/Grid_Item1", "Group_Content/Grid_Item2",
                                                               "Group_Content/Grid_Item3"};
inline constexpr std::string_view kExitPath = "Group_Content/Button_Exit";
inline constexpr std::string_view kRestorePath = "Group_Content/Grid_Item1/Button_Restore";
inline constexpr std::array<std::string_view, 2> kListPaths{"Group_Content/Grid_Item1/Drag contents",
                                                            "Group_Content/Grid_Item2/Drag contents"};
// Under an entry.
inline constexpr std::string_view kBuyPath = "Button/Labe_Background";
inline constexpr std::string_view kPricePath = "Button/Labe_Background/Label_Cash";
inline constexpr std::string_view kCoverPath = "Button/cover";
inline constexpr std::string_view kOneTimePath = "Button/Label_onetime";
inline constexpr std::string_view kSalePath = "Button/sale";

// Draw order: with the popups, below the message and purchase popups that open over it.
inline constexpr int kDepth = 55;

// The tree under `parent`, inactive: the shop shows it when it opens.
engine::Object* Build(engine::Object* parent);

}  // namespace shop_template
