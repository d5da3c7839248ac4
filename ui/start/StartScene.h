#pragma once
// The start scene "Start", built by code: the UI camera and the UI root with the controller
// StartManager, the backdrop, the logo with its clip "start_sound", and the terms popup (hidden until
// a Korean player who has not yet accepted the terms reaches it).
//
// Tree: UI Root/{Background, CI/{Logo, Label_Name, Label_Maker}, Panel_Terms/{Backdrop,
//   Group_Content/Sprite_Background/{Label_Title, terms/..., privacy/...}}}, where terms and privacy
//   each hold Label_Heading, Text (a scroll view over the text), Scroll/thumb, Button_Link and
//   terms_default or privacy_default with box/check and Label.

#include <string_view>

namespace engine {
class Object;
}

class StartScene {
public:
    static constexpr std::string_view kName = "Start";
    static constexpr const char* kTermsPath = "UI Root/Panel_Terms/Group_Content/Sprite_Background/";
    // Registers the scene under "Start".
    static void Register();
    // Makes the scene's objects in the active scene; returns the UI root.
    static engine::Object* Build();
};
