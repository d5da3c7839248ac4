#pragma once
// GamePopupPanel ("Prefab/UI/Panel_popup"): a short message with OK (and cancel), chosen by a code
// (PopupCodes.h): the shop's failed purchase, the settings' cloud and support messages.

#include "ui/popups/MessagePopup.h"

class GamePopupPanel : public MessagePopup {
public:
    static constexpr std::string_view kTemplate = "Panel_popup";

    // Always true; an unknown code keeps the texts and buttons the popup shows.
    bool Open(int code);
    using MessagePopup::Open;
};
