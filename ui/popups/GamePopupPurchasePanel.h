#pragma once
// GamePopupPurchasePanel ("Prefab/UI/Panel_popup_Purchase"): tells the player that a purchase went
// through (value 1, headline "buysuccess", the product's name under it) or that rewards arrived
// (value 2, "gerreward", one reward a line). SetCallback presets Yes (the back key's answer); OK
// reports Ok, the cross Cancel.

#include <string>

#include "ui/framework/Panel.h"

namespace ui {
class Label;
class LocalizedLabel;
}  // namespace ui

class GamePopupPurchasePanel : public ResultPanel {
public:
    static constexpr std::string_view kTemplate = "Panel_popup_Purchase";
    static constexpr std::string_view kHeadlinePath = "Group_Content/Sprite_Background/Sprite_Background/Label";
    static constexpr std::string_view kTextPath = "Group_Content/Sprite_Background/Sprite_Background/Label1";
    static constexpr int kPurchased = 1;
    static constexpr int kRewarded = 2;

    void OnCreate() override;
    // Always true; another value keeps the headline.
    bool Open(int value, const std::string& bodytext);
    using ResultPanel::Open;
    // Keeps the callback and presets Yes.
    void SetCallback(ScreenCallback answer) override;
    using ResultPanel::SetCallback;
    void OnClickOk();
    void OnClickExit();

    ui::LocalizedLabel* bodytext_local = nullptr;
    ui::Label* bodytext_text = nullptr;
};
