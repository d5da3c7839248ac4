#include "ui/popups/GamePopupPanel.h"

#include "ui/popups/PopupSound.h"

bool GamePopupPanel::Open(int code) {
    // Made by the panel factory, the popup is open already: the message is filled in either way.
    Panel::Open();
    popup_sound::Opened();
    const std::optional<PopupCode> shown = FindPopupCode(code);
    if (!shown) return true;
    RestoreLayout();
    ShowKeys(shown->bodyKey, shown->okKey);
    if (shown->buttons == PopupButtons::OkOnly) ShowOkOnly();
    return true;
}
