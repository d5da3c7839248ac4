/*
 * Builds the object trees of the nickname popup, the flag picker and the warning toast in code,
 * and registers the three builders with the engine's templates. Each builder starts from Root,
 * hangs its parts below it with the shared helpers and returns the root. The object names are a
 * contract: the panel classes find their parts by path, so a node renamed here is no longer found
 * there. The depth constants of the header order the popups among each other, and the small depth
 * numbers order the parts inside one popup.
 */
#include "ui/ranking/RankingPopupTemplates.h"

#include <algorithm>
#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Texture.h"
#include "ui/framework/CardParts.h"
#include "ui/framework/PanelUtility.h"
#include "ui/ranking/CScrollBar_Flag.h"
#include "ui/ranking/FlagTexture.h"
#include "ui/ranking/UIChangeFlagPanel.h"
#include "ui/ranking/UIRankCreatePopup.h"
#include "ui/ranking/WarningPanel.h"

namespace {

using engine::Object;
using namespace template_parts;
using namespace ranking_popup_templates;
using card_parts::kInk;

constexpr engine::Color kHint{0.62f, 0.55f, 0.47f, 1.0f};
constexpr engine::Color kCoverShade{0.15f, 0.15f, 0.18f, 1.0f};

Object* Root(Object* parent, const char* name, int depth) {
    Object* root = engine::CreateObject(name, parent);
    root->AddComponent<ui::Panel>()->SetDepth(depth);
    return root;
}

// A label that shows `key` in the current language.
ui::Label* KeyText(Object* object, const char* key, int fontSize, engine::Color colour, float width, float height) {
    // The text starts empty because the LocalizedLabel added next supplies it from the key.
    ui::Label* label = card_parts::Text(object, "", fontSize, colour, width, height);
    object->AddComponent<ui::LocalizedLabel>()->key = key;
    return label;
}

ui::Sprite* Field(Object* object, float width, float height, int depth) {
    ui::Sprite* art = AddSprite(object, "panel_row", width, height);
    // A sliced sprite stretches its middle and keeps its 24-unit borders, so the same art serves
    // the 520 x 230 box and the 340 x 80 input without distorted corners.
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({24, 24, 24, 24});
    art->SetDepth(depth);
    return art;
}

// Returns the object it was given, so the call can wrap Child and the result can be used directly.
Object* Clickable(Object* object) {
    object->AddComponent<ui::Collider>();
    object->AddComponent<ui::Button>()->pressScale = true;
    return object;
}

// The close cross in the top right corner of a card `width` x `height`.
void CloseCross(Object* card, float width, float height) {
    // Positions count from the card's centre. On the 600 x 500 card the cross sits at (262, 212);
    // being 64 wide, it ends at 294 and 244, 6 units inside the card's edges.
    Object* cross = Clickable(Child(card, "Button_close", {width / 2.0f - 38.0f, height / 2.0f - 38.0f, 0.0f}));
    AddSprite(cross, "button_circle_red", 64.0f, 64.0f)->SetDepth(4);
    AddSprite(Child(cross, "icon"), "icon_close", 40.0f, 40.0f)->SetDepth(5);
}

// A sliced button with a white outlined caption of `key`.
Object* KeyButton(Object* card, const char* name, const char* sprite, engine::Vec3 at, const char* key, float width) {
    Object* button = Clickable(Child(card, name, at));
    ui::Sprite* face = AddSprite(button, sprite, width, 90.0f);
    face->SetType(ui::SpriteType::Sliced);
    face->SetBorder({32, 32, 32, 32});
    face->SetDepth(4);
    // The caption is 30 narrower than the button, which leaves 15 units free on either side.
    ui::Label* caption = KeyText(Child(button, "Label"), key, 36, engine::Color::White(), width - 30.0f, 60.0f);
    caption->SetEffect(ui::LabelEffect::Outline);
    caption->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    caption->SetDepth(8);  // over a cover the button may have
    return button;
}

// The names below "inner_Background" and "Button_create" are the ones UIRankCreatePopup::OnCreate
// looks up; a part it cannot find is logged there and stays unused.
Object* BuildRankCreate(Object* parent) {
    constexpr float kWidth = 600.0f;
    constexpr float kHeight = 500.0f;
    Object* root = Root(parent, "Panel_RankCreate", kNicknameDepth);
    Object* card = card_parts::BuildCard(root, kWidth, kHeight);
    KeyText(Child(card, "Label_title", {0.0f, 180.0f, 0.0f}), "rank_create_title", 42, kInk, 440.0f, 60.0f);
    CloseCross(card, kWidth, kHeight);

    Object* inner = Child(card, "inner_Background", {0.0f, 20.0f, 0.0f});
    Field(inner, 520.0f, 230.0f, 2);
    // The flag button on the left, the name on its right.
    Object* flag = Clickable(Child(inner, "Flag_Texture", {-185.0f, 40.0f, 0.0f}));
    flag_texture::Add(flag, 96.0f, 64.0f)->SetDepth(4);
    // Centred at 60 and 340 wide, the input spans -110 to 230. The flag, 96 wide at -185, ends at
    // -137, so 27 units lie between them.
    Object* input = Child(inner, "NickNameBG_Input", {60.0f, 40.0f, 0.0f});
    Field(input, 340.0f, 80.0f, 3)->SetColor({1.0f, 0.98f, 0.94f, 1.0f});
    input->AddComponent<ui::Collider>();
    input->AddComponent<ui::InputField>();
    // The typed name is shown as typed: its brackets are letters, not colour codes.
    ui::Label* typed = card_parts::Text(Child(input, "Label"), "", 34, kInk, 310.0f, 56.0f);
    typed->SetSupportsColorCodes(false);
    typed->SetDepth(5);
    // The hint shares the place and depth of the typed text, which works because the popup hides
    // it as soon as there is text. The spelling of the name must stay as UIRankCreatePopup looks
    // it up.
    KeyText(Child(inner, "NickNameBG_Label_defalt", {60.0f, 40.0f, 0.0f}), "rank_create_hint", 30, kHint, 310.0f, 56.0f)
        ->SetDepth(5);
    KeyText(Child(inner, "Label_rule", {0.0f, -55.0f, 0.0f}), "rank_create_rule", 24, kInk, 480.0f, 80.0f)
        ->SetMultiLine(true);

    Object* create = KeyButton(card, "Button_create", "button_green", {0.0f, -165.0f, 0.0f}, "rank_create_button", 280.0f);
    // The grey cover over the button while there is nothing to send.
    Object* cover = Child(create, "cover");
    ui::Sprite* shade = AddSprite(cover, "button_grey", 280.0f, 90.0f);
    shade->SetType(ui::SpriteType::Sliced);
    shade->SetBorder({32, 32, 32, 32});
    // Between the button's face at 4 and its caption at 8: the cover greys the button while the
    // caption stays readable on it.
    shade->SetDepth(7);
    return root;
}

// One row of flags: eight cells, each a flag with its dimming cover over it.
void BuildFlagRow(Object* list, ui::ScrollView* view, int row, float top, float step) {
    // The row number is both the object's name and its offset: with a step of 70, row 3 lies 210
    // below row 0.
    Object* line = Child(list, std::to_string(row), {0.0f, top - row * step, 0.0f});
    line->AddComponent<CScrollBar_Flag>();
    for (int index = 1; index <= CScrollBar_Flag::kCells; ++index) {
        // Subtracting 4.5 centres cells 1 to 8 around zero: with a step of 70, cell 1 is at -245
        // and cell 8 at 245.
        const float x = (index - 4.5f) * step;
        Object* cell = Child(line, "Stage-" + std::to_string(index), {x, 0.0f, 0.0f});
        // Slightly smaller than the step, so neighbouring cells do not overlap: 66 units in a grid
        // of 70.
        cell->AddComponent<ui::Collider>()->size = {step - 4.0f, step - 4.0f};
        cell->AddComponent<ui::Button>()->pressScale = true;
        // The cells fill nearly the whole list, so a drag usually begins on one of them; it is
        // tied to the scroll view here so that the list can be moved from there.
        cell->AddComponent<ui::DragSurface>()->scrollView = view;
        flag_texture::Add(Child(cell, "texture"), 60.0f, 40.0f)->SetDepth(2);
        ui::Texture* cover = flag_texture::Add(Child(cell, "cover"), 60.0f, 40.0f);
        cover->SetColor(kCoverShade);
        // The shade colour has an alpha of 1 of its own, so the alpha is set after the colour. At
        // 0.65 the flag under the cover stays visible.
        cover->SetAlpha(0.65f);
        cover->SetDepth(3);
    }
}

Object* BuildChangeFlag(Object* parent) {
    constexpr float kWidth = 640.0f;
    constexpr float kHeight = 960.0f;
    constexpr float kListWidth = 580.0f;
    constexpr float kListHeight = 760.0f;
    constexpr float kStep = 70.0f;
    Object* root = Root(parent, "Panel_ChangeFlag", kFlagPickerDepth);
    Object* card = card_parts::BuildCard(root, kWidth, kHeight);
    KeyText(Child(card, "Label_title", {0.0f, 410.0f, 0.0f}), "rank_flag_title", 42, kInk, 460.0f, 60.0f);
    CloseCross(card, kWidth, kHeight);

    Object* inner = Child(card, "inner_Background", {0.0f, -35.0f, 0.0f});
    Field(inner, kListWidth + 20.0f, kListHeight + 20.0f, 2);
    // The list needs a panel of its own because the clip region belongs to a panel, and the card
    // around the list must not be clipped with it.
    Object* list = Child(inner, "Panel_Stage");
    auto* clip = list->AddComponent<ui::Panel>();
    clip->SetDepth(kFlagPickerDepth + 1);  // over the card's own panel
    clip->SetClipping(ui::Clipping::SoftClip);
    // The region is centred on the list and 580 wide, room for the eight cells, which take 560.
    clip->SetClipRegion({0.0f, 0.0f, kListWidth, kListHeight});
    auto* view = list->AddComponent<ui::ScrollView>();
    view->momentumAmount = UIChangeFlagPanel::kMomentumAmount;
    // The centre of row 0: half the list's height, less half a row, less a margin of 5, so 380 -
    // 35 - 5 = 340. Row 24 then lies at -1340, far below the visible region, and is reached by
    // scrolling.
    const float top = kListHeight / 2.0f - kStep / 2.0f - 5.0f;
    for (int row = 0; row < kFlagRows; ++row) BuildFlagRow(list, view, row, top, kStep);
    return root;
}

// "WarningRuby": the toast fades in, stays, then fades out while it drifts up a little.
void PoseWarning(Object& toast, float time) {
    constexpr float kIn = 0.2f;
    constexpr float kOut = 0.5f;
    const float outStart = WarningPanel::kClipSeconds - kOut;
    float alpha = 1.0f;
    float rise = 0.0f;
    if (time < kIn) alpha = time / kIn;
    // The last half second: 0.25 seconds after outStart, gone is 0.5, which gives an alpha of 0.5
    // and a rise of 15. The min keeps a time past the end of the clip from pushing the alpha below
    // 0.
    if (time > outStart) {
        const float gone = std::min(1.0f, (time - outStart) / kOut);
        alpha = 1.0f - gone;
        rise = 30.0f * gone;
    }
    // Alpha and position follow from the time alone, so a replay keeps nothing of the run before.
    if (auto* panel = toast.GetComponent<ui::Panel>()) panel->SetAlpha(alpha);
    toast.SetLocalPosition({0.0f, rise, 0.0f});
}

Object* BuildWarning(Object* parent) {
    Object* root = Root(parent, "Warning", kWarningDepth);
    // The clip moves and fades this child, not the root, so the root keeps its place while the
    // toast drifts.
    Object* toast = Child(root, "Warning");
    auto* fade = toast->AddComponent<ui::Panel>();
    fade->SetDepth(kWarningDepth);  // a panel of its own draws by its own depth
    // Invisible until the clip's first pose sets the alpha.
    fade->SetAlpha(0.0f);
    toast->AddComponent<engine::Animation>()->AddClip(std::string(WarningPanel::kClip), WarningPanel::kClipSeconds,
                                                       PoseWarning);
    Object* bar = Child(toast, "Sprite_Background");
    ui::Sprite* art = AddSprite(bar, "panel_dark", 620.0f, 130.0f);
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({32, 32, 32, 32});
    art->SetDepth(1);
    // A starting text; a warning with an empty text key leaves the label as it is.
    ui::Label* text = KeyText(Child(bar, "Label"), "rank18", 30, engine::Color::White(), 560.0f, 100.0f);
    text->SetMultiLine(true);
    text->SetDepth(2);
    return root;
}

void Register(const char* name, Object* (*builder)(Object*)) {
    // The folder and the name together form the path that RankingPopups searches for, so each name
    // has to equal the kTemplate of its panel.
    engine::Templates::Register(std::string(PanelUtility::kTemplateFolder) + name, builder);
}

}  // namespace

void RegisterRankingPopupTemplates() {
    Register("Panel_RankCreate", BuildRankCreate);
    Register("Panel_ChangeFlag", BuildChangeFlag);
    Register("Warning", BuildWarning);
}
