#pragma once
// GamePopupCloudPanel ("Prefab/UI/Panel_popup_Cloud"): the settings' question before a cloud save,
// with the stage and carats of the save under it.

#include "ui/popups/MessagePopup.h"

class GamePopupCloudPanel : public MessagePopup {
public:
    static constexpr std::string_view kTemplate = "Panel_popup_Cloud";
    static constexpr std::string_view kDetailPath = "Group_Content/Sprite_Background/Sprite_Background/Label1";
    static constexpr int kSaveValue = 1;  // overwrite the cloud save
    static constexpr int kLoadValue = 2;  // load it (no caller)

    void OnCreate() override;
    // Always true. Stage 12001 (every stage cleared) shows as 12000.
    bool Open(int value, int stage, int carat);
    using MessagePopup::Open;

    ui::Label* bodytext_text = nullptr;
};
