#pragma once
// UIChangeFlagPanel ("Prefab/UI/Panel_ChangeFlag"): the ranking's flag picker. A scrolling list of
// flag rows (CScrollBar_Flag, named "0".."24"); a click on a flag makes it the profile's
// RankingFlag, and the close button saves the profile and closes. Reports Yes as its openers
// preset it.
//
// Tree: Backdrop, Group_Content/Sprite_Background/{Label_title, Button_close,
// inner_Background/Panel_Stage/<rows>}.

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/Panel.h"

namespace ui {
class Panel;
class ScrollView;
}  // namespace ui

class UIChangeFlagPanel : public ResultPanel {
public:
    static constexpr std::string_view kTemplate = "Panel_ChangeFlag";
    static constexpr std::string_view kListPath = "Group_Content/Sprite_Background/inner_Background/Panel_Stage";
    static constexpr float kMomentumAmount = 80.0f;
    static constexpr float kRefillDelay = 0.01f;

    // The last picker made (empty once its scene is gone).
    static engine::Ref<UIChangeFlagPanel> instance;

    void OnCreate() override;
    bool Open() override;
    using ResultPanel::SetCallback;
    // Keeps the callback and presets Yes.
    void SetCallback(ScreenCallback onClose) override;

    // A flag cell was clicked: `flag` becomes the chosen flag, and the covers follow.
    void OnChangeFlag(engine::Object* cell, int flag);
    void OnClickResume();
    // Shows every row again for the profile's flag.
    void UpdateScrollBar();

private:
    // Back to the first row, then the rows filled.
    engine::Routine ResetList();

    engine::Ref<ui::Panel> m_Panel;
    engine::Ref<ui::ScrollView> scrollView;
    engine::Vec3 panelpos;
    engine::Vec2 startClipOffset;
};
