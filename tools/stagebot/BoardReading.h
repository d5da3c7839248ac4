#pragma once
// What the bot reads off the board: the bricks a ball can break, and how many lines a height
// stands above the launch line (a brick below one line ends the stage at the next line move).

#include <functional>

class Brick;
class Game;

namespace board_reading {

// A brick the stage must clear: the indestructible kinds and the fixed turn bricks are not.
bool IsToClear(const Brick& brick);

// Every shown brick a ball can break: on the moving board, or held on a fixed block (a stage whose
// last bricks hang on fixed blocks never moves them down).
void ForEachBreakableBrick(const Game& game, const std::function<void(const Brick&)>& visit);

// The world height where the balls land and leave from, and of one line of the board in play.
float LaunchLineY(const Game& game);
float LineHeight(const Game& game);
// Lines between the launch line and the world height `y`.
float LinesAboveLaunch(const Game& game, float y);

}  // namespace board_reading
