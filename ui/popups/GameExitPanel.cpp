/*
 * Runs the quit question: its two buttons are bound on creation, one closing the panel with the
 * answer No and the other quitting the application.
 */
#include "ui/popups/GameExitPanel.h"

#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"

void GameExitPanel::OnCreate() {
    Panel::OnCreate();
    BindPopupButton(*GetObject(), "Group_Content/Sprite_Background/Button_resume", [this] { OnClickResume(); });
    BindPopupButton(*GetObject(), "Group_Content/Sprite_Background/Button_exit", [this] { OnClickExit(); });
}

bool GameExitPanel::Open() {
    if (!Panel::Open()) return false;
    popup_sound::Opened();
    return true;
}

void GameExitPanel::OnClickResume() {
    // The sound plays only when this click really closed the panel.
    if (!CloseWith(MessageResult::No)) return;
    popup_sound::Confirmed();
}

void GameExitPanel::OnClickExit() {
    if (!isOpened) return;
    popup_sound::Confirmed();
    device::Current().Quit();
}
