#pragma once
// The version check scene "VersionCheck", built by code: the UI root with VersionCheckManager on it,
// the start-up backdrop (the game's colour and its name), the checking line, and the outdated-version
// popup (title, text, one button), parked above the screen until the check refuses this version.
//
// Tree: UI Root/{Backdrop, Logo, Label_Loading, OnePopup/{Backdrop, Group_Content/Sprite_Background/
// {Label_Title, Label_Body, Button_Update}}}.

#include <string_view>

#include "platform/engine/Math.h"

namespace engine {
class Object;
}

class VersionCheckScene {
public:
    static constexpr std::string_view kName = "VersionCheck";
    // Where the popup waits, out of sight, until it is shown at its parent's origin.
    static constexpr engine::Vec3 kPopupParkedAt{0.0f, 3000.0f, 0.0f};

    // Registers the scene under "VersionCheck".
    static void Register();
    // Makes the scene's objects in the active scene (the scene builder); returns the UI root.
    static engine::Object* Build();

    // The start-up scenes' backdrop under `root`: the game's colour over the whole screen and the
    // game's name above a row of bricks. The consent scene shows it too.
    static void BuildBackdrop(engine::Object* root);
};
