/*
 * Looks up the body and the two buttons once, and gives derived popups the steps for laying out a
 * message. RestoreLayout has to run before ShowOkOnly, because it would undo it. Parts that were
 * not found stay null, and the later steps skip them.
 */
#include "ui/popups/MessagePopup.h"

#include <string>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"

namespace {

// Accepts a null node, so the result of a Find can be passed straight in.
template <typename T>
T* Part(engine::Object* node) {
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

}  // namespace

void MessagePopup::OnCreate() {
    Panel::OnCreate();
    engine::Object& root = *GetObject();
    engine::Object* body = root.Find(kBodyPath);
    bodytesxt = Part<ui::Label>(body);
    bodytext_local = Part<ui::LocalizedLabel>(body);
    okbtn = root.Find(kOkPath);
    cancelbtn = root.Find(kCancelPath);
    if (okbtn != nullptr) {
        // Read at creation, before ShowOkOnly can move the button to 0; RestoreLayout puts this x
        // back. The message templates place the button at -130.
        templateOkX = okbtn->LocalPosition().x;
        okbtn_text = Part<ui::Label>(okbtn->Find("Label"));
        okbtn_local = Part<ui::LocalizedLabel>(okbtn->Find("Label"));
    }
    if (cancelbtn != nullptr) {
        cancelbtn_text = Part<ui::Label>(cancelbtn->Find("Label"));
        cancelbtn_local = Part<ui::LocalizedLabel>(cancelbtn->Find("Label"));
    }
    BindPopupButton(root, kOkPath, [this] { OnClickOk(); });
    BindPopupButton(root, kCancelPath, [this] { OnClickExit(); });
}

void MessagePopup::SetCallback(ScreenCallback answer) {
    ResultPanel::SetCallback(std::move(answer));
    result = MessageResult::Yes;
}

void MessagePopup::OnClickOk() {
    if (!isOpened) return;
    popup_sound::Confirmed();
    CloseWith(MessageResult::Ok);
}

void MessagePopup::OnClickExit() {
    if (!isOpened) return;
    popup_sound::Cancelled();
    CloseWith(MessageResult::Cancel);
}

void MessagePopup::RestoreLayout() {
    if (okbtn != nullptr) {
        engine::Vec3 at = okbtn->LocalPosition();
        at.x = templateOkX;
        okbtn->SetLocalPosition(at);
    }
    if (cancelbtn != nullptr) cancelbtn->SetActive(true);
}

void MessagePopup::ShowKeys(std::string_view bodyKey, std::string_view okKey) {
    // The cancel caption gets its key on every call, even if the button is hidden, so it is right
    // when the button returns.
    for (auto [label, key] : {std::pair{bodytext_local, bodyKey}, std::pair{okbtn_local, okKey},
                              std::pair{cancelbtn_local, kPopupCancelKey}}) {
        if (label == nullptr) continue;
        label->key = std::string(key);
        label->ReflashLocalize();
    }
}

void MessagePopup::ShowOkOnly() {
    if (okbtn != nullptr) {
        engine::Vec3 at = okbtn->LocalPosition();
        // Only x changes, so the button stays in its row.
        at.x = 0.0f;
        okbtn->SetLocalPosition(at);
    }
    if (cancelbtn != nullptr) cancelbtn->SetActive(false);
}
