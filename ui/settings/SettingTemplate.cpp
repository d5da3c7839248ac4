// The settings' tree in UI units (720 x 1280 design): a card of 660 x 1180 with the title at its
// top, the two switches, the language choice (a grid of three columns), six buttons in two
// columns, the support reward and the version at its foot.

#include "ui/settings/SettingTemplate.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ReplaceArabic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/CardParts.h"
#include "ui/settings/LanguageChoice.h"

namespace setting_template {
namespace {

using engine::Object;
using namespace template_parts;

constexpr float kTop = kCardHeight / 2.0f;
constexpr float kRowWidth = 600.0f;

// A label that shows the text of `key` in the player's language, larger for Arabic.
ui::Label* Localized(Object* object, const char* key, int size, engine::Color colour, float width, float height,
                     int depth = 4) {
    ui::Label* label = card_parts::Text(object, key, size, colour, width, height);
    label->SetDepth(depth);
    object->AddComponent<ui::LocalizedLabel>()->key = key;
    auto* arabic = object->AddComponent<ui::ReplaceArabic>();
    arabic->Non_Arabic_Size = size;
    arabic->Arabic_Size = size + 4;
    return label;
}

void Clickable(Object* object, float width, float height) {
    object->AddComponent<ui::Collider>()->size = {width, height};
    object->AddComponent<ui::Button>()->pressScale = true;
}

// A row with its icon, its caption and an on/off switch at its right ("bgmObj" with its two
// pictures).
void SwitchRow(Object* card, const char* name, float y, const char* icon, const char* captionKey) {
    Object* row = Child(card, name, {0.0f, y, 0.0f});
    AddSliced(row, "panel_row", kRowWidth, 84.0f, 2);
    AddSprite(Child(row, "icon", {-250.0f, 0.0f, 0.0f}), icon, 60.0f, 60.0f, {0.45f, 0.33f, 0.22f, 1.0f})->SetDepth(3);
    Object* caption = Child(row, "Label", {-60.0f, 0.0f, 0.0f});
    Localized(caption, captionKey, 32, card_parts::kInk, 300.0f, 56.0f);
    Object* toggle = Child(row, "bgmObj", {210.0f, 0.0f, 0.0f});
    toggle->AddComponent<ui::Collider>()->size = {130.0f, 70.0f};
    toggle->AddComponent<ui::Toggle>();
    AddSprite(Child(toggle, "Btnimg"), "setting_switch_on", 120.0f, 60.0f)->SetDepth(3);
    AddSprite(Child(toggle, "img_off"), "setting_switch_off", 120.0f, 60.0f)->SetDepth(3);
}

// One of the six buttons: a raised face with its icon and its caption.
void ActionButton(Object* card, std::string_view name, engine::Vec3 at, const char* face, const char* icon,
                  const char* captionKey) {
    constexpr float kWidth = 290.0f;
    constexpr float kHeight = 82.0f;
    Object* button = Child(card, std::string(name), at);
    AddSliced(button, face, kWidth, kHeight, 2, 32.0f);
    Clickable(button, kWidth, kHeight);
    AddSprite(Child(button, "icon", {-108.0f, 2.0f, 0.0f}), icon, 50.0f, 50.0f)->SetDepth(3);
    ui::Label* caption =
        Localized(Child(button, "Label", {30.0f, 2.0f, 0.0f}), captionKey, 27, engine::Color::White(), 214.0f, 56.0f);
    caption->SetEffect(ui::LabelEffect::Outline);
    caption->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
}

// The language choice: its caption and a grid of buttons, one per language under the language's
// own name, three to a line. The group stands at the caption's left; the grid hangs below it.
void LanguageChoiceGroup(Object* card, float y) {
    Object* group = Child(card, std::string(kLanguageGroup), {0.0f, y, 0.0f});
    AddSprite(Child(group, "icon", {-250.0f, 0.0f, 0.0f}), "icon_globe", 44.0f, 44.0f, {0.45f, 0.33f, 0.22f, 1.0f})
        ->SetDepth(3);
    Localized(Child(group, "Label", {-70.0f, 0.0f, 0.0f}), "setting_language", 30, card_parts::kInk, 300.0f, 44.0f);
    constexpr int kColumns = 3;
    constexpr float kWidth = 190.0f;
    constexpr float kHeight = 48.0f;
    constexpr float kColumnPitch = 200.0f;
    constexpr float kRowPitch = 54.0f;
    constexpr float kFirstRow = -52.0f;
    for (std::size_t index = 0; index < LanguageChoice::kOptions.size(); ++index) {
        const LanguageOption& option = LanguageChoice::kOptions[index];
        const float x = static_cast<float>(static_cast<int>(index % kColumns) - 1) * kColumnPitch;
        const float row = kFirstRow - static_cast<float>(index / kColumns) * kRowPitch;
        Object* button = Child(group, "Button_" + std::string(option.key), {x, row, 0.0f});
        AddSliced(button, "panel_row", kWidth, kHeight, 2, 20.0f);
        Clickable(button, kWidth, kHeight);
        Object* name = Child(button, "Label");
        if (option.nameKey.empty()) {
            card_parts::Text(name, std::string(option.ownName), 24, card_parts::kInk, kWidth - 16.0f, kHeight - 10.0f)
                ->SetDepth(4);
        } else {
            Localized(name, option.nameKey.data(), 24, card_parts::kInk, kWidth - 16.0f, kHeight - 10.0f);
        }
    }
}

// The support reward: the gift, the button's title and the player's support id under it.
void RewardButton(Object* card, float y) {
    Object* button = Child(card, std::string(kReward), {0.0f, y, 0.0f});
    AddSliced(button, "panel_row", kRowWidth, 90.0f, 2);
    Clickable(button, kRowWidth, 90.0f);
    AddSprite(Child(button, "icon", {-250.0f, 0.0f, 0.0f}), "icon_gift", 60.0f, 60.0f, {0.95f, 0.55f, 0.15f, 1.0f})
        ->SetDepth(3);
    Localized(Child(button, "Label_reward", {kRewardTitleX, kRewardTitleWithIdY, 0.0f}), "setting_support", 30,
              card_parts::kInk, 440.0f, 44.0f);
    card_parts::Text(Child(button, "Label", {kRewardTitleX, -24.0f, 0.0f}), "", 24, {0.45f, 0.33f, 0.22f, 1.0f}, 440.0f,
                     34.0f)
        ->SetDepth(4);
}

}  // namespace

std::string LanguageButton(std::string_view languageKey) {
    return std::string(kBase) + std::string(kLanguageGroup) + "/Button_" + std::string(languageKey);
}

Object* Build(Object* parent) {
    Object* root = engine::CreateObject(std::string(kName), parent);
    root->AddComponent<ui::Panel>()->SetDepth(kDepth);
    Object* card = card_parts::BuildCard(root, kCardWidth, kCardHeight);
    Object* content = card->Parent();

    Localized(Child(content, "Title", {0.0f, kTop - 62.0f, 0.0f}), "setting_title", 46, card_parts::kInk, 360.0f, 64.0f);
    Object* exit = Child(content, "Button_Exit", {kCardWidth / 2.0f - 48.0f, kTop - 52.0f, 0.0f});
    AddSprite(exit, "button_circle_red", 68.0f, 68.0f)->SetDepth(3);
    AddSprite(Child(exit, "icon"), "icon_close", 42.0f, 42.0f)->SetDepth(4);
    exit->AddComponent<ui::Collider>();
    exit->AddComponent<ui::Button>()->pressScale = true;

    SwitchRow(card, "Button_Sound", 436.0f, "icon_sound_on", "setting_sound");
    SwitchRow(card, "Button_Notice", 344.0f, "icon_bell", "setting_notice");
    LanguageChoiceGroup(card, 262.0f);

    ActionButton(card, kCloud, {-150.0f, -136.0f, 0.0f}, "button_blue", "icon_cloud", "setting_cloud");
    ActionButton(card, kAchievement, {150.0f, -136.0f, 0.0f}, "button_purple", "icon_trophy", "setting_achievement");
    ActionButton(card, kLeaderboard, {-150.0f, -228.0f, 0.0f}, "button_purple", "icon_ranking", "setting_leaderboard");
    ActionButton(card, kShare, {150.0f, -228.0f, 0.0f}, "button_green", "icon_share", "setting_share");
    ActionButton(card, kEmail, {-150.0f, -320.0f, 0.0f}, "button_orange", "icon_mail", "setting_mail");
    // The review and privacy-options buttons share a place: the panel shows one of them.
    ActionButton(card, kReview, {150.0f, -320.0f, 0.0f}, "button_yellow", "icon_star", "setting_review");
    ActionButton(card, kGdpr, {150.0f, -320.0f, 0.0f}, "button_grey", "icon_shield", "setting_privacy");

    RewardButton(card, -418.0f);

    Object* restore = Child(card, std::string(kRestore), {0.0f, -494.0f, 0.0f});
    Localized(restore, "setting_restore", 24, {0.45f, 0.33f, 0.22f, 1.0f}, 300.0f, 40.0f);
    Clickable(restore, 300.0f, 44.0f);
    restore->SetActive(false);

    card_parts::Text(Child(card, std::string(kVersion), {0.0f, -550.0f, 0.0f}), "V", 24, {0.55f, 0.45f, 0.35f, 1.0f},
                     300.0f, 34.0f)
        ->SetDepth(4);

    root->SetActive(false);
    return root;
}

}  // namespace setting_template
