#pragma once
// UIRankCreatePopup ("Prefab/UI/Panel_RankCreate"): where the player makes a ranking nickname. The
// create button is covered (and takes no touches) while the input is empty; a nickname that breaks
// the rule, or holds a filter word, gets its warning, and a good one goes to the ranking server by
// the state of the start-up check. The popup stays open: the exchange closes it once the server
// has answered. The flag button opens the flag picker.
//
// Tree: Backdrop, Group_Content/Sprite_Background/{Label_title, Button_close, Button_create/cover,
// inner_Background/{NickNameBG_Input/Label, NickNameBG_Label_defalt, Flag_Texture}}.

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/framework/Panel.h"

namespace ui {
class Collider;
class InputField;
class Label;
class Sprite;
class Texture;
}  // namespace ui

class UIRankCreatePopup : public ResultPanel {
public:
    static constexpr std::string_view kTemplate = "Panel_RankCreate";
    static constexpr std::string_view kContent = "Group_Content/Sprite_Background/";

    // The last popup made (empty once its scene is gone).
    static engine::Ref<UIRankCreatePopup> instance;

    void OnCreate() override;
    // Opens empty: no nickname waiting to be sent, the profile's flag, the create button covered.
    bool Open() override;
    using ResultPanel::SetCallback;
    // Keeps the callback and presets Yes.
    void SetCallback(ScreenCallback onClose) override;

    // The input's change event.
    void OnChangeInput();
    // The create button.
    void CreateNickname();
    // The flag button.
    void ChangeFlag();
    // The close button.
    void OnClickResume();

    const std::string& TypedNickname() const { return fileName; }

private:
    void ShowCreateButton(bool usable);
    void ShowFlag();

    engine::Ref<ui::InputField> m_nickname_input;
    engine::Ref<ui::Label> m_nickname_text;  // what the player typed, as typed
    engine::Ref<engine::Object> m_CreateCover_Sprite;
    engine::Ref<ui::Collider> m_Create_Collider;
    engine::Ref<engine::Object> m_nickname_default;
    engine::Ref<ui::Texture> m_FlagTexture;
    std::string fileName;
};
