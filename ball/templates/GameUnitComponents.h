#pragma once
// The game's own piece components on the unit templates: Brick, Item and Item_Get from the board,
// Ball from the balls. The board's templates take them as UnitComponents; tests hand in their own.

#include "board/templates/UnitTemplates.h"

UnitComponents GameUnitComponents();
// Every unit template with the game's pieces on it.
void RegisterUnitTemplates();
