#pragma once
// UIRankListPanel ("Prefab/UI/Panel_RankList"): the rank list of the held rank-list answer, with a
// world tab and a country tab. Each tab is a recycling list of the top ranks (a rank nobody holds
// shows "-"), and under both the player's own row, covered until the player is ranked. The flag of
// the player's row opens the flag picker. Its close (the cross, the back key) reports Yes.
//
// Tree (under Group_Content/Sprite_Background/):
//   tap/{btn_global/on/cover, btn_region/on/{cover, flag}, line}
//   inner_Background/{Panel_Stage, Panel_Stage2}/Grid/<rows "0".."8">   world and country lists
//   NickNameBG_Input/{bg, name, rank, stage_value, star_value, flag, cover}   the player's row
//   Button_close

#include <string_view>

#include "ui/framework/Panel.h"

namespace engine {
class Object;
}
namespace ui {
class Label;
class Sprite;
class Texture;
}  // namespace ui

class UIRankListPanel : public ResultPanel {
public:
    static constexpr std::string_view kTemplate = "Panel_RankList";
    // The ranks each list offers (the server sends the top ones).
    static constexpr int kListedRanks = 100;
    // Registers the template with the engine's templates.
    static void RegisterTemplate();

    void OnCreate() override;
    // Opens on the world tab, both lists refilled from the held answer.
    bool Open() override;

    // The tabs' clicks; each acts on true only.
    void OnToggleClick(bool on);
    void OnToggleClick2(bool on);
    void ChangeFlag();
    void OnClickResume();

    bool WorldTabOn() const { return worldTabOn; }

private:
    void ShowTabs(bool world);
    void Fill(bool world);
    void ResetList(engine::Object* listPanel);
    void ShowMyRow(bool world);
    void ShowMyFlag();

    engine::Object* m_Panel = nullptr;   // world
    engine::Object* m_Panel2 = nullptr;  // country
    engine::Object* m_myrow = nullptr;
    engine::Object* m_reflashcover = nullptr;
    ui::Sprite* m_toggl_line = nullptr;
    engine::Object* m_togglback1_img = nullptr;
    engine::Object* m_togglback2_img = nullptr;
    engine::Object* m_togglback1_icon = nullptr;
    engine::Object* m_togglback2_icon = nullptr;
    ui::Texture* m_myflag_texture_tab = nullptr;
    bool worldTabOn = true;
};
