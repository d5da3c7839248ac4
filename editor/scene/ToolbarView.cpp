/*
 * Turns the button tables into scene objects. Build walks the groups downwards and computes a grid
 * position for each button; BuildButton then adds the collider, click handler, face, optional
 * picture and caption. Each handler owns a copy of `press`, so clicks still work after Build has
 * returned. With the present tables the toolbar takes 798 pixels.
 */
#include "editor/scene/ToolbarView.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "editor/scene/ToolbarButtons.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace toolbar {

namespace {

using engine::Object;
using namespace template_parts;

// The pitches are the button size plus a gap of 4: 94 + 4 and 36 + 4. Eight columns end at 47 + 98
// * 7 + 47 = 780, inside kWidth's 790.
constexpr float kColumnPitch = 98.0f;
constexpr float kRowPitch = 40.0f;
constexpr float kTitleHeight = 26.0f;
constexpr float kGroupGap = 8.0f;
constexpr float kPictureSize = 28.0f;
constexpr int kTitleFont = 18;
constexpr int kCaptionFont = 16;
constexpr engine::Color kTitleColour{0.62f, 0.70f, 0.86f, 1.0f};
constexpr engine::Color kCaptionOutline{0.0f, 0.0f, 0.0f, 0.45f};

// Each group's button face, so that a designer finds a group by its colour.
const char* FaceOf(std::string_view group) {
    if (group == "Steps") return "button_blue";
    if (group == "Modes") return "button_purple";
    if (group == "Commands") return "button_orange";
    if (group == "File") return "button_green";
    if (group == "Generator") return "button_blue";
    // Brushes and Items end up here, as would a group whose name is not listed above.
    return "button_grey";
}

ui::Label* Caption(Object* object, std::string_view text, float width) {
    ui::Label* caption = AddLabel(object, std::string(text), kCaptionFont);
    caption->SetSize(width, kButtonHeight - 8.0f);
    // Together with the single line set below, this makes a long caption smaller instead of
    // wrapping it.
    caption->SetOverflow(ui::LabelOverflow::ShrinkContent);
    caption->SetMultiLine(false);
    caption->SetEffect(ui::LabelEffect::Outline);
    caption->SetEffectColor(kCaptionOutline);
    caption->SetDepth(3);
    return caption;
}

void BuildButton(Object* group, const ToolbarButton& button, const char* face, engine::Vec3 at,
                 const std::function<void(std::string_view)>& press) {
    Object* object = Child(group, std::string(button.name), at);
    object->AddComponent<ui::Collider>()->size = {kButtonWidth, kButtonHeight};
    // A view is enough, because it points at a string literal in the static tables. `press` is
    // captured by copy, since the function object it refers to ends with Build.
    const std::string_view name = button.name;
    object->AddComponent<ui::Button>()->onClick.push_back(ui::ClickEntry::Call([press, name] { press(name); }));
    AddSliced(object, face, kButtonWidth, kButtonHeight, 1, 12.0f);
    if (button.picture.empty()) {
        Caption(Child(object, "Label"), button.caption, kButtonWidth - 10.0f);
        return;
    }
    // Offsets count from the button's centre. The picture sits at -47 + 4 + 14 = -29; the caption
    // is 94 - 28 - 12 = 54 wide and centred at -29 + 14 + 2 + 27 = 14, so it ends at 41, 6 short
    // of the button's edge.
    const float pictureX = -kButtonWidth / 2.0f + 4.0f + kPictureSize / 2.0f;
    AddSprite(Child(object, "Picture", {pictureX, 0.0f, 0.0f}), std::string(button.picture), kPictureSize, kPictureSize)
        ->SetDepth(2);
    const float captionWidth = kButtonWidth - kPictureSize - 12.0f;
    Caption(Child(object, "Label", {pictureX + kPictureSize / 2.0f + 2.0f + captionWidth / 2.0f, 0.0f, 0.0f}),
            button.caption, captionWidth);
}

}  // namespace

float Build(Object* toolbarObject, float top, std::function<void(std::string_view button)> press) {
    float y = top;
    for (const ToolbarGroup& group : Groups()) {
        Object* groupObject = Child(toolbarObject, std::string(group.name), {0.0f, y, 0.0f});
        ui::Label* title = AddLabel(Child(groupObject, "Title", {0.0f, -kTitleHeight / 2.0f, 0.0f}),
                                    std::string(group.title), kTitleFont, kTitleColour);
        title->SetSize(kWidth, kTitleHeight);
        title->SetPivot({0.0f, 0.5f});  // read from the left edge
        title->SetOverflow(ui::LabelOverflow::ClampContent);
        title->SetDepth(3);
        const char* face = FaceOf(group.name);
        for (std::size_t index = 0; index < group.buttons.size(); ++index) {
            // Index 10 gives row 1 and column 2, so the button's centre lies at x = 47 + 196 = 243
            // and y = -26 - 18 - 40 = -84 from the group's origin.
            const int row = static_cast<int>(index) / kColumns;
            const int column = static_cast<int>(index) % kColumns;
            const engine::Vec3 at{kButtonWidth / 2.0f + kColumnPitch * static_cast<float>(column),
                                  -kTitleHeight - kButtonHeight / 2.0f - kRowPitch * static_cast<float>(row), 0.0f};
            BuildButton(groupObject, group.buttons[index], face, at, press);
        }
        // Rounds up, so a part-filled row takes its full height: 26 buttons give (26 + 7) / 8 = 4
        // rows, and y drops by 26 + 160 + 8 = 194.
        const int rows = (static_cast<int>(group.buttons.size()) + kColumns - 1) / kColumns;
        y -= kTitleHeight + kRowPitch * static_cast<float>(rows) + kGroupGap;
    }
    // The height includes the gap below the last group.
    return top - y;
}

}  // namespace toolbar
