#pragma once
// The templates of the ranking's small popups, registered under "Prefab/UI": "Panel_RankCreate"
// (the nickname popup), "Panel_ChangeFlag" (the flag picker, rows "0".."24") and "Warning" (the
// toast). Each builds the tree its panel looks up; the panel component is added by the panel
// factory. Registering again replaces the builders, so every opener may call it.

namespace ranking_popup_templates {

// Above the game's popups: the picker opens over the nickname popup and the rank list, the toast
// over all of them (below the loading overlay).
inline constexpr int kNicknameDepth = 62;
inline constexpr int kFlagPickerDepth = 64;
inline constexpr int kWarningDepth = 90;
inline constexpr int kFlagRows = 25;

}  // namespace ranking_popup_templates

void RegisterRankingPopupTemplates();
