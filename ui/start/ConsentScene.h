#pragma once
// The consent scene "Start_gdpr", built by code: the UI root with GDPRManager on it, the start-up
// backdrop with the game's name, and the link to the consent policy at the bottom. The consent
// form, where the player's region needs an answer, opens over it.
//
// Tree: UI Root/{Backdrop, Logo, Button_Policy}.

#include <string_view>

#include "ui/start/GDPRManager.h"

namespace engine {
class Object;
}

class ConsentScene {
public:
    static constexpr std::string_view kName = "Start_gdpr";

    // Registers the scene under "Start_gdpr" and gives its controller the app's links.
    static void Register(GDPRManager::Links links = {});
    // Makes the scene's objects in the active scene (the scene builder); returns the UI root.
    static engine::Object* Build();
};
