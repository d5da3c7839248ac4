// Temporary bodies of the volley and aiming operations of Game, until the ball flight lands: the
// aim waits, a fired ball lands on its first step, and the gathering hands over to Ready. The turn
// loop around them (frame step, state machine) is the real one.

#include <algorithm>

#include "board/Brick.h"
#include "board/GameUnitFactory.h"
#include "board/Item.h"
#include "core/TimeManager.h"
#include "platform/engine/Routine.h"
#include "play/Game.h"
#include "ball/Ball.h"

void Game::OnBallTouchItem(Item* /*item*/) { ++playbonusballcount; }
