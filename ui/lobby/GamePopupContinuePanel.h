#pragma once
// GamePopupContinuePanel ("Prefab/UI/Panel_popup_Continue"): the lobby's offer to continue the stage
// that was left unfinished, for 100 carats or for a rewarded video (spot 10). It reports Ok when the
// player paid or the video paid, Cancel when the player declined (the cross, the back key). Short of
// carats, the carat button opens the shop over the popup instead. Closes at once.
//
// Tree (under Group_Content/Sprite_Background): Label (headline), Label_Stage, carat/bg/Label (the
// balance), carat/Button_plus (the shop), inner_Background/Button_carat/Label (the price),
// inner_Background/Button_ads/Btnimg/cover, Button_exit.

#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/framework/Panel.h"

namespace engine {
class Object;
}
namespace ui {
class Collider;
class Label;
}  // namespace ui

class ShopPanel;

class GamePopupContinuePanel : public ResultPanel {
public:
    static constexpr std::string_view kTemplate = "Panel_popup_Continue";
    static constexpr int kPrice = 100;
    // The rewarded video's spot.
    static constexpr int kAdSpot = 10;
    // After a video closed, its reward flag is read this long (game seconds) later.
    static constexpr float kVideoSettleSeconds = 0.01f;

    // Registers the template (per engine).
    static void RegisterTemplate();

    void OnCreate() override;
    void OnFrame() override;
    // Always true; `value` is not used.
    bool Open(int value);
    using ResultPanel::Open;
    // Keeps the callback and presets Cancel.
    void SetCallback(ScreenCallback answer) override;
    using ResultPanel::SetCallback;

    void OnClickCarat();
    void OnClickAd();
    void OnClickExit();
    // The shop on its carat tab over the popup.
    void OnClickStore(bool btnclick);
    // The balance, as the profile holds it.
    void ShowBalance();

    engine::Ref<engine::Object> continueobj;
    engine::Ref<ui::Label> myqelvo;
    engine::Ref<engine::Object> continueobj_AD;
    engine::Ref<engine::Object> continueobj_AD_cover;
    engine::Ref<ui::Collider> AdBtn_collider;
    engine::Ref<ui::Label> stageLabel;

    bool m_viewvideo_end = false;
    float m_viewvideo_cooltime = 0.0f;
    bool L_btn_click = false;
    bool R_btn_click = false;
    bool shopopen = false;
    engine::Ref<::ShopPanel> ShopPanel;

private:
    void CheckVideoADStatus(bool available);
    void SetDrawDepth(int depth);
    void shopclose();
};
