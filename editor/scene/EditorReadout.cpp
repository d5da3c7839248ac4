/*
 * Shows the tool's and session's state as text, a brush picture and a status colour. Build creates
 * the widgets and fills them through a first Refresh; each later Refresh reads everything anew, so
 * nothing here has to be told what changed. It never writes to the session.
 */
#include "editor/scene/EditorReadout.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "editor/NewMapTool.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace {

using engine::Object;
using namespace template_parts;

constexpr int kFontSize = 20;
constexpr float kHeight = 32.0f;
constexpr float kBrushSize = 32.0f;

// The pivot at the left middle makes `left` the edge where the text begins. Long text shrinks to
// fit the width, and colour codes are off so that text from the session appears literally.
ui::Label* LeftLabel(Object* parent, const char* name, float left, float width, engine::Color colour) {
    ui::Label* label = AddLabel(Child(parent, name, {left, 0.0f, 0.0f}), "", kFontSize, colour);
    label->SetSize(width, kHeight);
    label->SetPivot({0.0f, 0.5f});
    label->SetOverflow(ui::LabelOverflow::ShrinkContent);
    label->SetMultiLine(false);
    label->SetSupportsColorCodes(false);
    label->SetDepth(3);
    return label;
}

// Ignores a missing label and skips text that is already shown.
void SetText(ui::Label* label, const std::string& text) {
    if (label != nullptr && label->Text() != text) label->SetText(text);
}

}  // namespace

void EditorReadout::Build(NewMapTool& owner, Object* counts, Object* statusLine, ui::Label* scrollCaption) {
    tool = &owner;
    alllinecnt = LeftLabel(counts, "alllinecnt", 0.0f, 120.0f, kStatusColour);
    currnetpluscnt = LeftLabel(counts, "currnetpluscnt", 130.0f, 120.0f, kStatusColour);
    // The sprite is placed by its middle, 270 + 16 = 286, so it covers 270 to 302 and leaves a gap
    // before the label at 320.
    Object* brush = Child(counts, "SelectedItem", {270.0f + kBrushSize / 2.0f, 0.0f, 0.0f});
    selectedItem = AddSprite(brush, "brick_1", kBrushSize, kBrushSize);
    selectedItem->SetDepth(3);
    selectedLabel = LeftLabel(counts, "SelectedLabel", 320.0f, 430.0f, kStatusColour);
    status = LeftLabel(statusLine, "Status", 0.0f, 1560.0f, kStatusColour);
    // This label is made by the caller; here only its text is changed.
    scrollText = scrollCaption;
    Refresh();
}

void EditorReadout::Refresh() {
    if (tool == nullptr) return;
    const EditorSession& session = tool->Session();
    SetText(alllinecnt.Get(), "Lines " + std::to_string(session.board.alllinecnt));
    SetText(currnetpluscnt.Get(), "Plus " + std::to_string(session.board.currnetpluscnt_num));
    if (ui::Sprite* brush = selectedItem.Get()) {
        const std::string& picture = tool->Tools().SelectedItem;
        // The two values are equal exactly when the state is wrong: active without a picture, or
        // inactive with one. Only then is the object switched.
        if (brush->GetObject()->ActiveSelf() == picture.empty()) brush->GetObject()->SetActive(!picture.empty());
        if (!picture.empty()) brush->SetSpriteName(picture);
    }
    SetText(selectedLabel.Get(), session.selectedLabel.empty() ? "Tool: none" : "Tool: " + session.selectedLabel);
    // The colour below follows statusFailed alone, whatever text is shown.
    SetText(status.Get(), session.status.empty() ? "Ready" : session.status);
    if (ui::Label* line = status.Get()) {
        const engine::Color colour = session.statusFailed ? kFailureColour : kStatusColour;
        if (!(line->GetColor() == colour)) line->SetColor(colour);
    }
    SetText(scrollText.Get(), session.scrollOn ? "Scroll On" : "Scroll Off");
}
