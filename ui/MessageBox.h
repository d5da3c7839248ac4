#pragma once
// The game's message box: a text and a set of buttons (OK, Cancel, Yes, No) on one panel, with the
// pressed button reported to the callback. Game time stands still while it is shown.
//
//   MessageBox::Show(StringIndex::CommingSoon, MessageBox::ButtonType::Ok, nullptr);
//
// MessageBox is the entry point, kept across scene loads; it holds the one MessageBoxPanel and
// parks it under its own object while hidden, so the box outlives the scene that first showed it
// (one shown while its scene goes is freed with it and made again by the next Show).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/tables/StringIndex.h"
#include "core/tables/StringManager.h"
#include "platform/engine/Ref.h"
#include "play/screens/MessageResult.h"
#include "play/screens/ScreenCallback.h"
#include "ui/framework/Panel.h"

namespace engine {
class Object;
}
namespace ui {
class Grid;
class Label;
}
class MessageBoxButton;
class MessageBoxPanel;

class MessageBox : public Singleton<MessageBox> {
public:
    using ResultType = MessageResult;
    using ButtonType = MessageButtons;
    static constexpr std::string_view kTemplateName = "Panel_MessageBox";

    void OnCreate() override;

    // Shows the text of `message`. With no UI root, or while the box is already showing, nothing is
    // shown and `callback` (which may be empty) hears None at once.
    static void Show(StringIndex message, ButtonType buttonType, ScreenCallback callback);
    static void Show(const std::string& message, ButtonType buttonType, ScreenCallback callback);

    // The texts of message keys (the message and the captions); without them a key shows its name.
    void SetStrings(const StringManager& source) { strings = source; }
    std::string Text(StringIndex key) const;

    // The panel while it lives (nullptr before the first Show).
    MessageBoxPanel* ShownPanel() const { return panel.Get(); }

private:
    // The free panel, made when there is none; nullptr while it is showing.
    MessageBoxPanel* TakeFreePanel();

    engine::Ref<MessageBoxPanel> panel;
    std::optional<StringManager> strings;
};

// The panel "Panel_MessageBox": "Group_Content" holds "Label_Message", the grid "Grid_Button" with
// "Button_OK", "Button_Yes" and "Button_No", and "Button_Cancel" outside the grid.
class MessageBoxPanel : public Panel {
public:
    static constexpr int kSlots = static_cast<int>(MessageResult::Count);

    void OnCreate() override;
    // Not the base Open: fills the box and stops the game time. False when it was open already.
    bool Open(const std::string& message, MessageButtons buttonType, ScreenCallback onResult);
    using Panel::Open;
    // The tweened close, and the game time runs again. Reports nothing.
    bool Close() override;
    // Parks the hidden box under the kept MessageBox.
    void InternalClose() override;

    void OnClickButton(const MessageBoxButton& button);
    // Closes the box and reports `result`, when that button is shown.
    bool SetResult(MessageResult result);

    // The button of a slot (1 OK, 2 Cancel, 3 Yes, 4 No), nullptr for the others.
    engine::Object* ButtonAt(MessageResult slot) const;
    ui::Label* MessageLabel() const { return messageLabel.Get(); }

private:
    engine::Ref<ui::Label> messageLabel;
    engine::Ref<ui::Grid> buttonGrid;
    std::array<engine::Ref<engine::Object>, kSlots> buttons;
    ScreenCallback callback;  // kept after the report: the box answers only through its buttons
};

// One button of the box: what it reports, and its caption (the message key of the same number).
class MessageBoxButton : public engine::Component {
public:
    void OnCreate() override;
    void OnActivate() override;

    MessageResult GetResult() const { return result; }
    void SetResult(MessageResult value) { result = value; }

private:
    MessageResult result = MessageResult::None;
    engine::Ref<ui::Label> label;
};

// Registers the template "Prefab/UI/Panel_MessageBox" (the box registers it itself when missing).
void RegisterMessageBoxTemplate();
