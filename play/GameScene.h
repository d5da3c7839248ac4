#pragma once
// The game scene "Game", built by code: the UI root with the controller Game on it, the pause menu's node,
// the game panel with the board (containers, markers, walls, launcher), the top bar, the button
// bars, the warning banner and the black cover, plus the UI camera. The tree carries every name
// Game::OnCreate binds; BoardLayout.h holds where the board's markers stand.

#include <string_view>

namespace engine {
class Object;
}

class GameScene {
public:
    static constexpr std::string_view kName = "Game";
    // Registers the scene under "Game".
    static void Register();
    // Makes the scene's objects in the active scene (the scene builder); returns the UI root.
    static engine::Object* Build();
};
