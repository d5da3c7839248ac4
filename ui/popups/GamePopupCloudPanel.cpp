/*
 * Fills in the cloud save question: the popup opens, the stage and carats go into the detail label
 * if OnCreate found one, and `value` picks the body and button texts.
 */
#include "ui/popups/GamePopupCloudPanel.h"

#include <string>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "ui/popups/PopupSound.h"

void GamePopupCloudPanel::OnCreate() {
    MessagePopup::OnCreate();
    if (engine::Object* detail = GetObject()->Find(kDetailPath)) bodytext_text = detail->GetComponent<ui::Label>();
}

bool GamePopupCloudPanel::Open(int value, int stage, int carat) {
    Panel::Open();
    if (stage == Account::max_stage + 1) stage = Account::max_stage;
    popup_sound::Opened();
    const Account* account = Account::Instance();
    if (bodytext_text != nullptr) {
        bodytext_text->SetText(account->score_label_stage_key + ": " + std::to_string(stage) + "\n" +
                               account->score_label_carat_key + ": " + std::to_string(carat));
    }
    RestoreLayout();
    // A value other than these two sets no texts, and Open still returns true.
    if (value == kSaveValue) ShowKeys("goversave", "ok");
    if (value == kLoadValue) ShowKeys("goverload", "yes");
    return true;
}
