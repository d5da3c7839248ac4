#pragma once
// GameHelpPanel ("Prefab/UI/Panel_Help"): the help pages the pause menu opens, eight pages of how
// the game plays, each a picture and a short text, turned with two arrows (dimmed at the ends) and
// numbered "n / 8". It closes at once and reports Yes.
//
// Its tree (paths from the popup's root):
//   Backdrop, Group_Content/Sprite_Background (the card with Header/Label and Button_close),
//   Group_Content/page/1 .. 8 (each with picture and Label),
//   Group_Content/btn_page/{Label, arrow_left/igm, arrow_right/igm}

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/framework/Panel.h"

namespace engine {
class Object;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

class GameHelpPanel : public ResultPanel {
public:
    static constexpr std::string_view kTemplate = "Panel_Help";
    static constexpr int kPageCount = 8;
    static constexpr float kDimmedArrowAlpha = 80.0f / 255.0f;
    static constexpr float kLockSeconds = 0.5f;

    // Registers the template (again: the builder is replaced) with the current engine, and leaves the
    // back key over the help to the pause menu.
    static void RegisterTemplate();

    void OnCreate() override;
    // Opens on page 1.
    bool Open() override;
    using ResultPanel::Close;
    // Keeps the callback and presets the answer Yes.
    void SetCallback(ScreenCallback onClose) override;

    void OnClickClose();
    void OnForceClose();
    void OnClickBeforePage();
    void OnClickNextPage();
    // Shows page `page` (1 to 8) alone; any other number shows none.
    void ChangePage(int page);

    int PageNumber() const { return _pagenum; }

    engine::Ref<engine::Object> groupobj;
    engine::Ref<engine::Object> pages[kPageCount];
    engine::Ref<ui::Label> _pagelabel;
    engine::Ref<ui::Sprite> _leftbtn, _rightbtn;
    int _pagenum = 1;
    std::string _pagestring;

private:
    void ShowPageNumber();
    engine::Routine StartEnabled();
};
