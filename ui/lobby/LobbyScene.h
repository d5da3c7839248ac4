#pragma once
// The scene "Title", built by code: the lobby (TitlePanel) on the 720 x 1280 design, top to bottom:
// the game's name (under the banner when one is shown), the top bar (carats with the shop's plus,
// stars, settings, missions with its notice dot, ranking), the my-rank box, the stage map, the Play
// button of the next stage between the package and the more-games buttons, the classic and
// hundred-ball buttons, and the daily rewards' area. A black cover lies over it all until the map is
// filled, and again before a scene change.
//
// Tree: UI Root/{Background, Lobby/{Header, Top/{Carats/{Label, Button_Shop}, Stars/Label,
//   Button_Setting, Button_Mission/Notice, Button_Ranking}, RankRow/MyRank, Map/Panel_Map, Bottom/{Button_Play/
//   Label, Button_Package, Button_MoreGames, Button_Classic, Button_Ball100, Rewards}, Panel_Setting},
//   Screen}. The ranking's entry (RankingEntry) sits on the UI root, the lobby on "Lobby".

#include <string_view>

namespace engine {
class Object;
}

class LobbyScene {
public:
    static constexpr std::string_view kLobbyPath = "UI Root/Lobby";
    static constexpr std::string_view kPlayButtonPath = "UI Root/Lobby/Bottom/Button_Play";
    static constexpr std::string_view kClassicButtonPath = "UI Root/Lobby/Bottom/Button_Classic";
    static constexpr std::string_view kBall100ButtonPath = "UI Root/Lobby/Bottom/Button_Ball100";
    static constexpr std::string_view kShopButtonPath = "UI Root/Lobby/Top/Carats/Button_Shop";
    static constexpr std::string_view kRankingButtonPath = "UI Root/Lobby/Top/Button_Ranking";

    // Registers the scene under "Title", with the lobby's own templates (the continue popup and the
    // hint finger).
    static void Register();
    // The lobby's templates only (per engine).
    static void RegisterTemplates();
    // Makes the scene's objects in the active scene; returns the UI root.
    static engine::Object* Build();
};
