#pragma once
// The title scene "Title", built by code, where a returning player lands after the start scene: the
// game's name, the player's progress (the next stage, stars, carats) and a Play button that starts
// the next stage in stage mode (the one after the last cleared, up to the last stage there is); below
// it the Shop (the shop on its carat tab) and Ranking (the rank lists, or a nickname first) buttons.
//
// Tree: UI Root/{Background, Content/{Logo, Label_Name, Progress/{Label_Stage, Label_Caption, Stars/Label,
//   Carats/Label}, Button_Play/Label, Button_Shop/Label, Button_Ranking/Label}}. The controller TitleScene
//   and the ranking's entry (RankingEntry) sit on the UI root.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Object;
}
class ShopPanel;

class TitleScene : public engine::Component {
public:
    static constexpr std::string_view kName = "Title";
    static constexpr const char* kPlayButtonPath = "UI Root/Content/Button_Play";
    static constexpr const char* kShopButtonPath = "UI Root/Content/Button_Shop";
    static constexpr const char* kRankingButtonPath = "UI Root/Content/Button_Ranking";
    // Registers the scene under "Title".
    static void Register();
    // Makes the scene's objects in the active scene; returns the UI root.
    static engine::Object* Build();

    // The stage the Play button starts: the one after the last cleared, capped at the last stage
    // whose file can be played.
    static int NextStage();

    void OnBegin() override;
    void OnClickPlay();
    // Opens the shop (made on the first press and kept) on its carat tab.
    void OnClickShop();

private:
    // The balance after the shop closed.
    void ShowCarats();

    bool leaving = false;
    engine::Ref<ShopPanel> shop;
};
