#pragma once
// The popups' templates, built by code and registered by path under "Prefab/UI": "loading",
// "loading_ver2", "Panel_GameExit", "Panel_popup", "Panel_popup_Cloud", "Panel_review",
// "Panel_popup_Purchase" and "RewardObj". Each builds the tree with the child names its panel looks
// up; the panel component itself is added by the panel factory, and its creation hook binds the
// buttons. Registered per engine: the start-up and every test that makes a popup call this. It also
// leaves the back key over the exit popup and the loading overlay to their owners.

namespace popup_templates {

// Draw order among the game's panels: above the screens (the game's bars stand at 10), the
// overlays above every popup, below the black cover of a scene change (100).
inline constexpr int kPopupDepth = 60;
inline constexpr int kRewardDepth = 70;
inline constexpr int kOverlayDepth = 95;

}  // namespace popup_templates

void RegisterPopupTemplates();
