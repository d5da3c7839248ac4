#pragma once
// GameExitPanel ("Prefab/UI/Panel_GameExit"): the lobby's quit confirmation, opened and closed by
// the lobby itself on the back key (the back-key handler leaves it alone). Resume reports No; a
// close for any other reason (its scene unloading) reports None; quit ends the application at
// once, saving nothing.

#include "ui/framework/Panel.h"

class GameExitPanel : public ResultPanel {
public:
    static constexpr std::string_view kTemplate = "Panel_GameExit";

    void OnCreate() override;
    bool Open() override;
    void OnClickResume();
    void OnClickExit();
};
