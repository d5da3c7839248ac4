#pragma once
// GDPRManager: the controller of the consent scene "Start_gdpr", the second scene of every run. It
// starts the games service's silent sign-in (whose answer the start scene's data loader waits for),
// asks the device for the permission to post notifications, lets the advertising-consent step run
// under this scene (its form, where one is needed, goes on this scene's UI root), and once that
// step has ended gives the profile its first flag and ball skin and loads "Start". The back key
// quits the game.
//
// The consent step always ends (Admgr_UMP.h). Should it still not have ended after
// startScenes.consentStepLimitSeconds of real time (30) while no consent form is up, the scene
// goes on with a warning; a form the player is reading is never cut short.
//
// The permission's answer: granted switches the reminders on, denied off (GlobalVariables), but
// only once the switch has been read from the preferences in the start scene. An answer that comes
// earlier, as it usually does, is dropped and the switch keeps its stored value: it is the player's
// own choice from the options, and a granted permission must not switch back on the reminders the
// player switched off.

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class GlobalVariables;

namespace ui {
class UIRoot;
}

class GDPRManager : public engine::Component {
public:
    static constexpr std::string_view kNextScene = "Start";

    // What the scene needs of the app.
    struct Links {
        // The owner of the reminders' switch; nullptr: a permission answer has nowhere to go.
        GlobalVariables* calendar = nullptr;
        // Asks the device for the permission to post notifications and calls `answer` once, on the
        // main loop, with whether it was granted. Empty, or never answering, where the device needs
        // no such permission (the desktop).
        std::function<void(std::function<void(bool granted)> answer)> askNotificationPermission;
    };
    // Installed by ConsentScene::Register; tests may install their own.
    static void Use(Links links);

    // Set by the scene.
    engine::Ref<ui::UIRoot> m_uiroot;

    void OnBegin() override;
    void OnFrame() override;

    // The consent policy page (the setting "links.consentPolicy") in the browser.
    void OpenLink_policy_gdpr();

    // Where the permission answer goes (see above).
    static void OnNotificationPermission(bool granted);

private:
    engine::Routine LoadEnd_UMP();
    engine::Routine LoadDelayCo();
    void StartNext();
};
