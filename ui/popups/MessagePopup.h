#pragma once
// MessagePopup: what the message popup and the cloud-save confirmation share: a body and two
// buttons (OK, cancel) whose captions are localised keys. Every opening first puts the buttons back
// where the template has them, so that an OK-only message does not leave a later two-button
// message with one button. SetCallback presets Yes (the back key's answer); OK reports Ok and
// cancel Cancel.

#include <string_view>

#include "ui/framework/Panel.h"
#include "ui/popups/PopupCodes.h"

namespace ui {
class Label;
class LocalizedLabel;
}  // namespace ui

class MessagePopup : public ResultPanel {
public:
    static constexpr std::string_view kBodyPath = "Group_Content/Sprite_Background/Sprite_Background/Label";
    static constexpr std::string_view kOkPath = "Group_Content/Sprite_Background/Button_review";
    static constexpr std::string_view kCancelPath = "Group_Content/Sprite_Background/Button_cancel";

    void OnCreate() override;
    // Keeps the callback and presets Yes.
    void SetCallback(ScreenCallback answer) override;
    using ResultPanel::SetCallback;
    void OnClickOk();
    void OnClickExit();

    ui::Label* bodytesxt = nullptr;
    engine::Object* okbtn = nullptr;
    engine::Object* cancelbtn = nullptr;
    ui::Label* okbtn_text = nullptr;
    ui::Label* cancelbtn_text = nullptr;
    ui::LocalizedLabel* okbtn_local = nullptr;
    ui::LocalizedLabel* cancelbtn_local = nullptr;
    ui::LocalizedLabel* bodytext_local = nullptr;

protected:
    // Both buttons shown, OK where the template has it.
    void RestoreLayout();
    // The keys set and the three labels localised at once.
    void ShowKeys(std::string_view bodyKey, std::string_view okKey);
    // OK alone, in the middle.
    void ShowOkOnly();

private:
    float templateOkX = 0.0f;
};
