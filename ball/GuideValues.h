#pragma once
// What the aim guide needs of the game scene: the ball's size class, the screen's shape, the
// guide's layer masks and the floor, as the guide reads them while the player aims.

#include "ball/AimGuide.h"

class Game;

AimGuide::Values GuideValuesOf(const Game& game);
