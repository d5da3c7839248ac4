/*
 * Finds two labels and two buttons at creation, fills the labels on each opening, and closes with
 * a result when a button is pressed. The body text is shown as passed in, while the headline is
 * given as a localisation key. A label the template lacks stays null and is skipped.
 */
#include "ui/popups/GamePopupPurchasePanel.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"

void GamePopupPurchasePanel::OnCreate() {
    Panel::OnCreate();
    engine::Object& root = *GetObject();
    if (engine::Object* headline = root.Find(kHeadlinePath)) bodytext_local = headline->GetComponent<ui::LocalizedLabel>();
    if (engine::Object* text = root.Find(kTextPath)) bodytext_text = text->GetComponent<ui::Label>();
    BindPopupButton(root, "Group_Content/Sprite_Background/Button_ok", [this] { OnClickOk(); });
    BindPopupButton(root, "Group_Content/Sprite_Background/Button_exit", [this] { OnClickExit(); });
}

bool GamePopupPurchasePanel::Open(int value, const std::string& bodytext) {
    Panel::Open();
    popup_sound::Opened();
    if (bodytext_text != nullptr) bodytext_text->SetText(bodytext);
    if (bodytext_local != nullptr) {
        if (value == kRewarded) bodytext_local->key = "gerreward";
        if (value == kPurchased) bodytext_local->key = "buysuccess";
        // Runs even for a value that set no key, so the headline is then localised again from the
        // key it already had.
        bodytext_local->ReflashLocalize();
    }
    return true;
}

void GamePopupPurchasePanel::SetCallback(ScreenCallback answer) {
    ResultPanel::SetCallback(std::move(answer));
    result = MessageResult::Yes;
}

void GamePopupPurchasePanel::OnClickOk() {
    if (!isOpened) return;
    popup_sound::Confirmed();
    CloseWith(MessageResult::Ok);
}

void GamePopupPurchasePanel::OnClickExit() {
    // A press on a closed popup ends here, without a sound or a second answer.
    if (!isOpened) return;
    popup_sound::Cancelled();
    CloseWith(MessageResult::Cancel);
}
