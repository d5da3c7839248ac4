/*
 * Shows a modal message box, one at a time, from a single panel that is built on first use and
 * kept. Show takes the free panel, hangs it under the first UI root and opens it, which pauses the
 * game's time; closing resumes the time and brings the panel back under the MessageBox object,
 * which outlives scenes. A tap runs from the button through OnClickButton to SetResult, which
 * closes the box and then reports to the callback. A Show that cannot get the box answers None at
 * once.
 */
#include "ui/MessageBox.h"

#include <utility>

#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/PanelUtility.h"

namespace {

// Above the game's panels and banners, below the black cover of a scene change (100).
constexpr int kPanelDepth = 95;
constexpr float kBoxWidth = 600.0f;
constexpr float kBoxHeight = 420.0f;
// Shared by the fade and the growth, so both end together.
constexpr float kOpenSeconds = 0.2f;

// The one key for registering and finding the template; both sides must use it.
std::string TemplatePath() { return std::string(PanelUtility::kTemplateFolder) + std::string(MessageBox::kTemplateName); }

struct SlotPath {
    MessageResult slot;
    const char* path;
};
// The paths must match the names BuildMessageBox gives. A button that is not found under its path
// is left out and can be neither shown nor answered.
constexpr SlotPath kSlotPaths[] = {
    {MessageResult::Ok, "Group_Content/Grid_Button/Button_OK"},
    {MessageResult::Cancel, "Group_Content/Button_Cancel"},
    {MessageResult::Yes, "Group_Content/Grid_Button/Button_Yes"},
    {MessageResult::No, "Group_Content/Grid_Button/Button_No"},
};

// Sliced, so that the sprite's borders keep their shape at any size.
engine::Object* AddSprite(engine::Object* parent, const char* name, const char* sprite, float width, float height,
                          int depth, engine::Color color = engine::Color::White()) {
    engine::Object* object = engine::CreateObject(name, parent);
    auto* widget = object->AddComponent<ui::Sprite>();
    widget->SetSpriteName(sprite);
    widget->SetType(ui::SpriteType::Sliced);
    widget->SetSize(width, height);
    widget->SetDepth(depth);
    widget->SetColor(color);
    return object;
}

// Dark text on the light box.
constexpr engine::Color kTextColor{0.27f, 0.2f, 0.14f, 1.0f};

// Text too long for the given size is shrunk to fit instead of running over the box.
ui::Label* AddLabel(engine::Object* object, int fontSize, float width, float height, int depth, bool multiLine) {
    auto* label = object->AddComponent<ui::Label>();
    label->SetFontSize(fontSize);
    label->SetSize(width, height);
    label->SetColor(kTextColor);
    label->SetMultiLine(multiLine);
    label->SetOverflow(ui::LabelOverflow::ShrinkContent);
    label->SetDepth(depth);
    return label;
}

// The button does not know its answer yet: MessageBoxPanel::OnCreate gives it one by its path. The
// click holds references, so a tap after either side is gone does nothing.
engine::Object* AddButton(engine::Object* parent, const char* name, engine::Vec3 at, float width, float height,
                          MessageBoxPanel* panel) {
    engine::Object* button = AddSprite(parent, name, "panel_row", width, height, 3);
    button->SetLocalPosition(at);
    button->AddComponent<ui::Collider>();
    auto* click = button->AddComponent<ui::Button>();
    click->pressScale = true;
    auto* answer = button->AddComponent<MessageBoxButton>();
    click->onClick.push_back(ui::ClickEntry::Call(
        [box = engine::Ref<MessageBoxPanel>(panel), pressed = engine::Ref<MessageBoxButton>(answer)] {
            if (box && pressed) box->OnClickButton(*pressed);
        }));
    engine::Object* caption = engine::CreateObject("Label", button);
    // Ten units of margin on each side: a 170 by 90 button gets a 150 by 70 caption, one depth
    // above the button.
    AddLabel(caption, 34, width - 20.0f, height - 20.0f, 4, false);
    return button;
}

// Depths rise from the cover at 0 through the background, the message and the buttons to the
// captions at 4. Both tweens start disabled, so building the box plays nothing.
engine::Object* BuildMessageBox(engine::Object* parent) {
    engine::Object* root = engine::CreateObject(std::string(MessageBox::kTemplateName), parent);
    root->AddComponent<ui::Panel>()->SetDepth(kPanelDepth);
    auto* panel = root->AddComponent<MessageBoxPanel>();
    auto* fade = root->AddComponent<ui::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = kOpenSeconds;
    fade->SetEnabled(false);

    // The dimmed screen behind the box takes every touch that misses it.
    engine::Object* cover = AddSprite(root, "Sprite_Cover", "white", ui::UIRoot::kDesignWidth,
                                      ui::UIRoot::kDesignHeight * 2.0f, 0, {0.0f, 0.0f, 0.0f, 0.6f});
    cover->AddComponent<ui::Collider>();

    engine::Object* content = engine::CreateObject("Group_Content", root);
    auto* grow = content->AddComponent<ui::TweenScale>();
    grow->from = {0.8f, 0.8f, 1.0f};
    grow->to = engine::Vec3::One();
    grow->duration = kOpenSeconds;
    grow->method = ui::TweenMethod::EaseOut;
    grow->SetEnabled(false);
    AddSprite(content, "Sprite_Bg", "panel_popup", kBoxWidth, kBoxHeight, 1)->AddComponent<ui::Collider>();

    engine::Object* message = engine::CreateObject("Label_Message", content);
    message->SetLocalPosition({0.0f, 50.0f, 0.0f});
    AddLabel(message, 36, kBoxWidth - 60.0f, 230.0f, 2, true);

    engine::Object* row = engine::CreateObject("Grid_Button", content);
    row->SetLocalPosition({0.0f, -130.0f, 0.0f});
    auto* grid = row->AddComponent<ui::Grid>();
    // Cells of 190 leave 20 between neighbouring buttons of 170.
    grid->cellWidth = 190.0f;
    grid->cellHeight = 100.0f;
    grid->centered = true;
    AddButton(row, "Button_OK", {}, 170.0f, 90.0f, panel);
    AddButton(row, "Button_Yes", {}, 170.0f, 90.0f, panel);
    AddButton(row, "Button_No", {}, 170.0f, 90.0f, panel);
    // Outside the row, in the box's top right corner.
    AddButton(content, "Button_Cancel", {kBoxWidth / 2.0f - 95.0f, kBoxHeight / 2.0f - 50.0f, 0.0f}, 160.0f, 70.0f,
              panel);
    return root;
}

}  // namespace

void RegisterMessageBoxTemplate() { engine::Templates::Register(TemplatePath(), BuildMessageBox); }

// The panel is parked under this object between uses, so keeping this one across scenes keeps the
// panel too. A template already registered under the path is left in place.
void MessageBox::OnCreate() {
    engine::KeepAcrossScenes(GetObject());
    if (engine::Templates::Find(TemplatePath()) == nullptr) RegisterMessageBoxTemplate();
}

void MessageBox::Show(StringIndex message, ButtonType buttonType, ScreenCallback callback) {
    Show(Instance()->Text(message), buttonType, std::move(callback));
}

void MessageBox::Show(const std::string& message, ButtonType buttonType, ScreenCallback callback) {
    const auto& roots = ui::UIRoot::List();
    // Without a UI root no panel is taken or built, as there would be nowhere to show it.
    MessageBoxPanel* free = roots.empty() ? nullptr : Instance()->TakeFreePanel();
    if (free == nullptr) {
        // The caller still gets an answer, before Show returns, so code that waits for the
        // callback is not left hanging.
        if (callback) callback(MessageResult::None);
        return;
    }
    engine::Object* object = free->GetObject();
    object->SetParent(roots.front()->GetObject(), false);
    // Set after the move, so the new parent's position does not shift the box.
    object->SetWorldPosition({});
    free->Open(message, buttonType, std::move(callback));
}

std::string MessageBox::Text(StringIndex key) const {
    // Without a string table the key's own name is shown.
    return strings ? strings->GetString(key) : StringIndexName(key);
}

MessageBoxPanel* MessageBox::TakeFreePanel() {
    // The open box hangs under a scene's UI root and can be destroyed with it; the reference is
    // then empty and a new box is made.
    if (!panel) {
        const engine::Template* found = engine::Templates::Find(TemplatePath());
        engine::Object* made = found != nullptr ? engine::Instantiate(*found, GetObject()) : nullptr;
        if (made == nullptr) return nullptr;
        auto* made_panel = made->GetComponent<MessageBoxPanel>();
        if (made_panel == nullptr) {
            logging::Write(logging::Level::Warning, "MessageBox.Show: the template has no MessageBoxPanel");
            engine::Destroy(made);
            return nullptr;
        }
        made->SetActive(false);
        // Stored only once the panel component is found, so after a failure the next Show tries
        // again.
        panel = made_panel;
    }
    // A second message neither replaces the one on screen nor waits for its turn.
    if (panel->IsOpened()) {
        logging::Write(logging::Level::Warning, "MessageBox.Show: the box is showing already");
        return nullptr;
    }
    return panel.Get();
}

void MessageBoxPanel::OnCreate() {
    Panel::OnCreate();
    engine::Object* root = GetObject();
    if (engine::Object* found = root->Find("Group_Content/Label_Message")) messageLabel = found->GetComponent<ui::Label>();
    if (engine::Object* found = root->Find("Group_Content/Grid_Button")) buttonGrid = found->GetComponent<ui::Grid>();
    for (const SlotPath& entry : kSlotPaths) {
        engine::Object* button = root->Find(entry.path);
        if (button == nullptr) continue;
        // The answer's enum value is the index into `buttons`, which is how ButtonAt finds it
        // again.
        buttons[static_cast<std::size_t>(entry.slot)] = button;
        if (auto* answer = button->GetComponent<MessageBoxButton>()) answer->SetResult(entry.slot);
    }
}

bool MessageBoxPanel::Open(const std::string& message, MessageButtons buttonType, ScreenCallback onResult) {
    // Left before anything is changed, so a refused opening keeps the earlier text and callback
    // and does not pause the time again.
    if (!Panel::Open()) return false;
    if (messageLabel) messageLabel->SetText(message);
    callback = std::move(onResult);
    // All are hidden first, since the last opening may have shown another set: after YesNo, an Ok
    // box would otherwise keep Yes and No.
    for (const auto& button : buttons) {
        if (button) button->SetActive(false);
    }
    auto show = [this](std::initializer_list<MessageResult> slots) {
        for (MessageResult slot : slots) {
            if (engine::Object* button = ButtonAt(slot)) button->SetActive(true);
        }
    };
    switch (buttonType) {
        case MessageButtons::Ok: show({MessageResult::Ok}); break;
        case MessageButtons::OkCancel: show({MessageResult::Ok, MessageResult::Cancel}); break;
        case MessageButtons::YesNo: show({MessageResult::Yes, MessageResult::No}); break;
        case MessageButtons::YesNoCancel: show({MessageResult::Yes, MessageResult::No, MessageResult::Cancel}); break;
        default: break;  // no button: only the back key closes it
    }
    // Laid out after the switching, so the row is arranged for the buttons now shown.
    if (buttonGrid) buttonGrid->Reposition();
    TimeManager::Instance()->Pause();
    return true;
}

// Resumes only when the panel really closed, so each Pause of Open gets one Resume. Closing
// reports nothing by itself; the callback is called from SetResult.
bool MessageBoxPanel::Close() {
    if (!Panel::Close()) return false;
    if (TimeManager::Exists()) TimeManager::Instance()->Resume();
    return true;
}

// Takes the panel out of the scene's tree again, so the next scene change does not destroy it. An
// object already being destroyed is not moved.
void MessageBoxPanel::InternalClose() {
    Panel::InternalClose();
    if (!GetObject()->IsDestroyed() && MessageBox::Exists()) {
        GetObject()->SetParent(MessageBox::Instance()->GetObject(), false);
    }
}

void MessageBoxPanel::OnClickButton(const MessageBoxButton& button) { SetResult(button.GetResult()); }

bool MessageBoxPanel::SetResult(MessageResult result) {
    // Closed (or running its close back): a second tap reports nothing.
    if (!IsOpened()) return false;
    // Only a button on show can answer: Yes sent to an Ok box is refused and leaves it open.
    engine::Object* button = ButtonAt(result);
    if (button == nullptr || !button->ActiveSelf()) return false;
    // Closed before the report, so the callback finds the box free. The callback is copied because
    // a Show from inside it overwrites the member while it is still running.
    Close();
    if (callback) {
        const ScreenCallback report = callback;  // the callback may show the box again
        report(result);
    }
    return true;
}

// Results from 1 to kSlots - 1 have a slot; others give null, as does a slot whose button was not
// found.
engine::Object* MessageBoxPanel::ButtonAt(MessageResult slot) const {
    const int index = static_cast<int>(slot);
    if (index <= 0 || index >= kSlots) return nullptr;
    return buttons[static_cast<std::size_t>(index)].Get();
}

void MessageBoxButton::OnCreate() {
    if (engine::Object* caption = GetObject()->Find("Label")) label = caption->GetComponent<ui::Label>();
}

// The caption is set each time the button is shown, so it follows the string table in use then. A
// button without an answer keeps its text.
void MessageBoxButton::OnActivate() {
    // OK, Cancel, Yes and No are also the message keys of their captions.
    if (label && result != MessageResult::None && MessageBox::Exists()) {
        label->SetText(MessageBox::Instance()->Text(static_cast<StringIndex>(result)));
    }
}
