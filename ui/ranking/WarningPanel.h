#pragma once
// WarningPanel ("Prefab/UI/Warning"): the ranking's warning toast. Each warning sets the toast's
// text, puts it back in place and plays "WarningRuby" from its start, which fades the toast in and,
// a moment later, out again. It reports nothing and takes no touches; once its clip has run out it
// leaves the panel stack, so that the back key reaches the popup under it again.
//
// Tree: Warning (the animation)/Sprite_Background/Label.

#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/framework/Panel.h"

namespace ui {
class LocalizedLabel;
}
namespace engine {
class Animation;
}

class WarningPanel : public Panel {
public:
    static constexpr std::string_view kTemplate = "Warning";
    static constexpr std::string_view kClip = "WarningRuby";
    static constexpr float kClipSeconds = 2.4f;

    void OnCreate() override;
    // Opened only by a warning.
    void OnBegin() override {}
    // Off the stack once the clip has faded the toast out.
    void OnFrame() override;
    using Panel::Open;
    // The warning `code`: its text "rank" + code for the codes that have one; any other code keeps
    // the text shown before.
    bool Open(int code);
    // The same with the text's key given; an empty key keeps the text.
    bool OpenWithText(std::string_view textKey);

private:
    engine::Ref<ui::LocalizedLabel> bodytext_local;
    engine::Ref<engine::Animation> warning_ani;
};
