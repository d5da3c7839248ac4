/*
 * Gathers the recipes of all families into one list, running their functions in turn on a shared
 * RecipeTable, then adds the flag sheet. A separate layout picks the flag cells for the contact
 * sheet.
 */
#include "ui/art/GameArt.h"

#include "ui/art/ArtFamilies.h"

namespace art {

namespace {
constexpr int kFlagsShown = 31;  // and the no-flag cell
}  // namespace

render::SpriteRecipes GameArt(render::FontSet* glyphs) {
    render::SpriteRecipes recipes;
    // The table writes straight into recipes.sprites by reference.
    RecipeTable add(recipes.sprites);
    AddPieceArt(add);
    AddBoardArt(add);
    AddPanelArt(add);
    AddIconArt(add);
    AddScreenArt(add, glyphs);
    AddPopupArt(add);
    AddStartArt(add);
    AddBallSkinArt(add);
    AddMissionsArt(add);
    AddLobbyRewardArt(add);
    AddSettingsArt(add);
    AddLobbyArt(add);
    AddOfferArt(add);
    AddStageMapArt(add);
    AddResultArt(add);
    AddPauseArt(add);
    recipes.sheets.push_back(FlagSheet());
    return recipes;
}

render::CatalogueSheetLayout GameArtSheetLayout() {
    render::CatalogueSheetLayout layout;
    render::SheetCells flags{"flag", {}};
    // Cells 0 to 30 and then cell 255 make 32.
    for (int flag = 0; flag < kFlagsShown; ++flag) flags.cells.push_back(flag);
    flags.cells.push_back(kNoFlagCell);
    layout.sheetCells.push_back(flags);
    return layout;
}

}  // namespace art
