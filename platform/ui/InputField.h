#pragma once
// InputField: an editable text with a change event (every edit) and a submit event. A character
// limit, when set, counts code points; longer texts are cut with a log line. Once clicked it is
// selected and takes the text typed on the keyboard each frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace ui {

class InputField : public engine::Component, public PointerHandler {
public:
    std::vector<std::function<void(const std::string& text)>> onChange;
    std::vector<std::function<void(const std::string& text)>> onSubmit;
    // 0: no limit.
    int characterLimit = 0;

    const std::string& Text() const { return text; }
    void SetText(std::string value, bool notify = true);
    // Typing at the end of the text, as the keyboard does.
    void Type(const std::string& typed);
    void Submit();

    bool IsSelected() const { return selected; }
    void SetSelected(bool value) { selected = value; }
    void OnClick() override { selected = true; }
    void OnFrame() override;

private:
    std::string text;
    bool selected = false;
};

}  // namespace ui
