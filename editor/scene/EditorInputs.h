#pragma once
// The two inputs of the editor: the stage number (`fileName`) and the factor (`fileName_percent`).
// Every edit goes into the session at once (OnChangeInput, OnChangeInput_Percent); after every
// toolbar command the session's values are written back into both. The first click on a field
// starts it empty for the number typed next; a second click keeps what is there.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

struct EditorSession;

namespace ui {
class InputField;
class Label;
class Sprite;
}  // namespace ui

class EditorInputs : public engine::Component {
public:
    // Makes "m_inputfield" and "m_inputfield_percent" with their captions under this object, from
    // its origin to the right, showing the session's values.
    void Build(EditorSession& session);

    void OnChangeInput();
    void OnChangeInput_Percent();
    // Session to fields, without change events.
    void WriteBack();

    // Shows each field's text, with a caret in the selected one.
    void OnLateFrame() override;

private:
    struct Field {
        engine::Ref<ui::InputField> input;
        engine::Ref<ui::Label> text;
        engine::Ref<ui::Sprite> face;
    };
    Field MakeField(std::string_view name, std::string_view caption, float left, float width);
    void Select(Field& chosen, Field& other);
    static void Show(Field& field);

    EditorSession* session = nullptr;
    Field stage;
    Field factor;
};
