#pragma once
// The families of the game's art, each adding its rows to the table in the order the table lists
// them (GameArt.h names every row).

#include <functional>
#include <string>
#include <vector>

#include "platform/render/SpriteRecipe.h"

namespace render {
class FontSet;
}

namespace art {

// Appends one row to a recipe table.
class RecipeTable {
public:
    explicit RecipeTable(std::vector<render::SpriteRecipe>& rows) : rows(rows) {}

    void operator()(std::string name, int width, int height, render::SliceBorder border,
                    std::function<void(render::Image&)> paint) {
        rows.push_back({std::move(name), width, height, border, std::move(paint)});
    }

private:
    std::vector<render::SpriteRecipe>& rows;
};

// Bricks, bombs, items, the turn-change brick and the balls.
void AddPieceArt(RecipeTable& add);
// The board's walls and cover, the guide's dots and the effect pieces.
void AddBoardArt(RecipeTable& add);
// Buttons, panels and gauges of the screens.
void AddPanelArt(RecipeTable& add);
// Stars, the carat and the white icons.
void AddIconArt(RecipeTable& add);
// The art of single screens and of the game screen; `glyphs` (may be null) draws the badges' words.
void AddScreenArt(RecipeTable& add, render::FontSet* glyphs);
// The popups' spinner and reward glow.
void AddPopupArt(RecipeTable& add);
// The start and title screens.
void AddStartArt(RecipeTable& add);
// The shop's balls tab.
void AddBallSkinArt(RecipeTable& add);
// The missions panel.
void AddMissionsArt(RecipeTable& add);
// The lobby's time-bonus and reward-ad buttons.
void AddLobbyRewardArt(RecipeTable& add);
// The settings' icons and switch.
void AddSettingsArt(RecipeTable& add);
// The lobby's hint hand, notice dot and more-games icon.
void AddLobbyArt(RecipeTable& add);
// The continue offer after a lost game.
void AddOfferArt(RecipeTable& add);
// The lobby's stage map.
void AddStageMapArt(RecipeTable& add);
// The result screen's light and ribbons.
void AddResultArt(RecipeTable& add);
// The pause menu and the help pages.
void AddPauseArt(RecipeTable& add);

render::SheetRecipe FlagSheet();

}  // namespace art
