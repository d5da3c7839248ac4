#pragma once
// What the bot reads off the board: the bricks a ball can break, and how many lines a height
// stands above the launch line (a brick below one line ends the stage at the next line move).

#include <functional>

class Brick;
class Game;

namespace board_reading {

// The fixed kinds that no ball breaks.
bool IsUnbreakable(const Brick& brick);

// Every shown brick a ball can break: on the moving board, or held on a fixed block (a stage whose
// last bricks hang on fixed blocks never moves them down).
void ForEachBreakableBrick(const Game& game, const std::function<void(const Brick&)>& visit);

// Lines between the launch line and the world height `y`; 0 without a launch line.
float LinesAboveLaunch(const Game& game, float y);

}  // namespace board_reading
