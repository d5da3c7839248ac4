/*
 * Keeps two text fields and the session's two strings in step. Typing runs a change handler that
 * copies the field into the session, and WriteBack copies the other way without raising those
 * handlers. Selection is handled by the click buttons, which allow one selected field at a time.
 * What is visible is a separate label per field, which Show rebuilds from the field's text and
 * selection on each late frame.
 */
#include "editor/scene/EditorInputs.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "editor/EditorSession.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace {

using engine::Object;
using namespace template_parts;

constexpr float kHeight = 36.0f;
constexpr float kCaptionWidth = 64.0f;
constexpr int kFontSize = 20;
constexpr engine::Color kFace{0.95f, 0.96f, 1.0f, 1.0f};
constexpr engine::Color kSelectedFace{1.0f, 0.95f, 0.7f, 1.0f};
constexpr engine::Color kInk{0.08f, 0.09f, 0.14f, 1.0f};
constexpr engine::Color kCaptionColour{0.75f, 0.80f, 0.92f, 1.0f};
constexpr int kFieldCharacters = 16;  // a stage id or a factor needs far fewer

}  // namespace

// `left` is the left edge of the caption, and the field follows directly after it. Field objects
// are placed by their middle: for the factor, left 300 and width 120 give a field from 364 to 484
// with its middle at 424.
EditorInputs::Field EditorInputs::MakeField(std::string_view name, std::string_view caption, float left, float width) {
    Object* self = GetObject();
    ui::Label* title = AddLabel(Child(self, std::string(name) + "_Caption", {left, 0.0f, 0.0f}), std::string(caption),
                                kFontSize, kCaptionColour);
    title->SetSize(kCaptionWidth, kHeight);
    title->SetPivot({0.0f, 0.5f});
    title->SetDepth(3);

    const float fieldLeft = left + kCaptionWidth;
    Object* object = Child(self, std::string(name), {fieldLeft + width / 2.0f, 0.0f, 0.0f});
    object->AddComponent<ui::Collider>()->size = {width, kHeight};
    Field field;
    // The button comes before the field so that it sees whether the field was already selected.
    ui::Button* button = object->AddComponent<ui::Button>();
    field.input = object->AddComponent<ui::InputField>();
    field.input->characterLimit = kFieldCharacters;
    field.face = AddSliced(object, "white", width, kHeight, 1, 2.0f, kFace);
    // The text starts 8 units inside the left edge, and the width is reduced by 16 to keep the
    // same margin on the right.
    ui::Label* text = AddLabel(Child(object, "Label", {-width / 2.0f + 8.0f, 0.0f, 0.0f}), "", kFontSize, kInk);
    text->SetSize(width - 16.0f, kHeight);
    text->SetPivot({0.0f, 0.5f});
    text->SetOverflow(ui::LabelOverflow::ShrinkContent);
    text->SetSupportsColorCodes(false);  // shown as typed
    text->SetDepth(2);
    field.text = text;
    // The handler remembers which field it belongs to and looks up the member when clicked. It
    // cannot refer to the local `field`, which is gone once the result has been returned.
    const bool isStage = name == "m_inputfield";
    button->onClick.push_back(ui::ClickEntry::Call([this, isStage] {
        if (isStage) {
            Select(stage, factor);
        } else {
            Select(factor, stage);
        }
    }));
    return field;
}

void EditorInputs::Build(EditorSession& owner) {
    session = &owner;
    stage = MakeField("m_inputfield", "Stage", 0.0f, 200.0f);
    factor = MakeField("m_inputfield_percent", "Factor", 300.0f, 120.0f);
    // The change handlers are added only after both members are assigned, because they read the
    // text through those members.
    stage.input->onChange.push_back([this](const std::string&) { OnChangeInput(); });
    factor.input->onChange.push_back([this](const std::string&) { OnChangeInput_Percent(); });
    WriteBack();
}

void EditorInputs::Select(Field& chosen, Field& other) {
    // The other field is deselected first, even when the chosen one is already selected and the
    // function returns early below.
    if (ui::InputField* input = other.input.Get()) input->SetSelected(false);
    ui::InputField* input = chosen.input.Get();
    // A click on the field already selected ends here, so its text survives; only a fresh
    // selection clears it.
    if (input == nullptr || input->IsSelected()) return;
    input->SetSelected(true);
    input->SetText("");
}

void EditorInputs::OnChangeInput() {
    if (session != nullptr && stage.input) session->fileName = stage.input->Text();
}

void EditorInputs::OnChangeInput_Percent() {
    if (session != nullptr && factor.input) session->fileName_percent = factor.input->Text();
}

void EditorInputs::WriteBack() {
    if (session == nullptr) return;
    // The false suppresses the change event, so filling a field does not write into the session
    // that is being read.
    if (stage.input) stage.input->SetText(session->fileName, false);
    if (factor.input) factor.input->SetText(session->fileName_percent, false);
    Show(stage);
    Show(factor);
}

// Typing and selection need no repaint of their own, since the labels are compared with the fields
// here.
void EditorInputs::OnLateFrame() {
    Show(stage);
    Show(factor);
}

void EditorInputs::Show(Field& field) {
    ui::InputField* input = field.input.Get();
    if (input == nullptr) return;
    // The caret is added to the label's text only. A selected field holding "12" shows "12|",
    // while the session still receives "12".
    const std::string shown = input->IsSelected() ? input->Text() + "|" : input->Text();
    if (ui::Label* text = field.text.Get(); text != nullptr && text->Text() != shown) text->SetText(shown);
    const engine::Color face = input->IsSelected() ? kSelectedFace : kFace;
    if (ui::Sprite* sprite = field.face.Get(); sprite != nullptr && !(sprite->GetColor() == face)) sprite->SetColor(face);
}
