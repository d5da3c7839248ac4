#pragma once
// The settings' tree ("Panel_Setting"), built by code: a cream card over the dimmed lobby with the
// sound and notification switches, the language choice, the games-service and share buttons, the
// support-reward button with the player's support id, and the version. GameSettingPanel finds its
// parts by these paths.
//
//   Backdrop
//   Group_Content/{Title, Button_Exit,
//     Sprite_Background/{Button_Sound/bgmObj/{Btnimg, img_off}, Button_Notice/bgmObj/{Btnimg, img_off},
//                        Group_Language/{Label, Button_US .. Button_HI (each Label)},
//                        Button_Cloud, Button_Achievement, Button_Leaderboard, Button_Share, Button_Email,
//                        Button_Review, Button_gdpr, Button_reward/{Label_reward, Label}, Label_v,
//                        Purchaserestore}}

#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace setting_template {

inline constexpr std::string_view kName = "Panel_Setting";
// The card's size; its content group "Group_Content" is centred on the panel.
inline constexpr float kCardWidth = 660.0f;
inline constexpr float kCardHeight = 1180.0f;
inline constexpr std::string_view kContent = "Group_Content";
inline constexpr std::string_view kBase = "Group_Content/Sprite_Background/";
inline constexpr std::string_view kClosePath = "Group_Content/Button_Exit";
inline constexpr std::string_view kSoundToggle = "Group_Content/Sprite_Background/Button_Sound/bgmObj";
inline constexpr std::string_view kNoticeToggle = "Group_Content/Sprite_Background/Button_Notice/bgmObj";
// Under a switch: its on and off pictures.
inline constexpr std::string_view kOnImage = "/Btnimg";
inline constexpr std::string_view kOffImage = "/img_off";
inline constexpr std::string_view kLanguageGroup = "Group_Language";
inline constexpr std::string_view kCloud = "Button_Cloud";
inline constexpr std::string_view kAchievement = "Button_Achievement";
inline constexpr std::string_view kLeaderboard = "Button_Leaderboard";
inline constexpr std::string_view kShare = "Button_Share";
inline constexpr std::string_view kEmail = "Button_Email";
inline constexpr std::string_view kReview = "Button_Review";
inline constexpr std::string_view kGdpr = "Button_gdpr";
inline constexpr std::string_view kReward = "Button_reward";
inline constexpr std::string_view kRewardTitle = "Button_reward/Label_reward";
inline constexpr std::string_view kRewardId = "Button_reward/Label";
inline constexpr std::string_view kVersion = "Label_v";
inline constexpr std::string_view kRestore = "Purchaserestore";

// Where the support-reward title sits beside the id, and alone when there is no id.
inline constexpr float kRewardTitleX = 42.0f;
inline constexpr float kRewardTitleWithIdY = 20.0f;

// Draw order: with the popups, below the message, loading and purchase popups that open over it.
inline constexpr int kDepth = 55;

// The path of a part under the card.
inline std::string Part(std::string_view name) { return std::string(kBase) + std::string(name); }
// The language button of `languageKey` ("US", "KR", ...), under the card.
std::string LanguageButton(std::string_view languageKey);

// The tree under `parent`, inactive: the settings show it when they open.
engine::Object* Build(engine::Object* parent);

}  // namespace setting_template
