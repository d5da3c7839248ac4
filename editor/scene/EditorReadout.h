#pragma once
// What the editor tells the designer beside the board, refreshed every frame from the session and
// the tool state: the line count and plus-item count of the last drawing, the chosen brush's
// picture (SelectedItem) and the selected-tool label (SelectedLabel), the caption of the scroll
// switch, and the status line with the last outcome (red when it failed).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NewMapTool;

namespace engine {
class Object;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

class EditorReadout : public engine::Component {
public:
    static constexpr engine::Color kStatusColour{0.85f, 0.88f, 0.95f, 1.0f};
    static constexpr engine::Color kFailureColour{1.0f, 0.32f, 0.3f, 1.0f};

    // `counts` holds the counts, brush and tool label (left to right from its origin), `status` the
    // status line, `scrollCaption` the label of the scroll switch (may be null).
    void Build(NewMapTool& tool, engine::Object* counts, engine::Object* status, ui::Label* scrollCaption);

    void Refresh();
    void OnLateFrame() override { Refresh(); }

private:
    NewMapTool* tool = nullptr;
    engine::Ref<ui::Label> alllinecnt;
    engine::Ref<ui::Label> currnetpluscnt;
    engine::Ref<ui::Sprite> selectedItem;
    engine::Ref<ui::Label> selectedLabel;
    engine::Ref<ui::Label> status;
    engine::Ref<ui::Label> scrollText;
};
